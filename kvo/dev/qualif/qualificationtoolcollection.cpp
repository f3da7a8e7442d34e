// kvo/dev/qualif/qualificationtoolcollection.cpp
#include "kvo/dev/qualif/qualificationtoolcollection.h"


#include "kvo/dev/qualif/uid.h"

namespace kvo::dev::qualif {

// Both facade flags are fixed here, and no constructor takes them as arguments, so derived
// collections cannot choose others.
QualificationToolCollection::QualificationToolCollection() : CollectionFacade(true, true) {}

QualificationToolCollection::QualificationToolCollection(const QualificationToolCollection& source)
    : CollectionFacade(source)
{
}

uint32_t QualificationToolCollection::getUid() const
{
    return Uid::QualificationToolCollection;
}

// Passes a uid that is not its own up to CollectionFacade, which answers for the base classes.
bool QualificationToolCollection::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::QualificationToolCollection || CollectionFacade::isSubclassOf(uid);
}

std::wstring QualificationToolCollection::getClassName() const
{
    return L"QualificationToolCollection";
}

} // namespace kvo::dev::qualif
