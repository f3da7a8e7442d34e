// kvo/dev/qualif/qualificationtool.h
#pragma once

#include "kvo/base/collections/element.h"

namespace kvo::dev::qualif {

// A tool fixed to the machine table on which styli and lenses are qualified. It has no elements
// of its own; the concrete tools add them.
class QualificationTool : public base::ListElement
{
public:
    QualificationTool() = default;
    QualificationTool(const QualificationTool& source, base::CopyInfo* info) : ListElement(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    bool getKindFlag() const override { return false; }
};

} // namespace kvo::dev::qualif
