// kvo/dev/qualif/qualificationtoolcollection.h
#pragma once

// The facade's inline accessors need the complete inner collection.
#include "kvo/base/collections/collection.h"
#include "kvo/base/collections/collectionfacade.h"

namespace kvo::dev::qualif {

// The stored collection of one kind of qualification tool: it may be empty and has a default
// element. The concrete collections create their elements and their copies.
class QualificationToolCollection : public base::CollectionFacade
{
public:
    QualificationToolCollection();
    QualificationToolCollection(const QualificationToolCollection& source);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
};

} // namespace kvo::dev::qualif
