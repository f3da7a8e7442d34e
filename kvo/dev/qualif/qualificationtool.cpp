// kvo/dev/qualif/qualificationtool.cpp
#include "kvo/dev/qualif/qualificationtool.h"

#include "kvo/dev/qualif/uid.h"

namespace kvo::dev::qualif {

uint32_t QualificationTool::getUid() const
{
    return Uid::QualificationTool;
}

// Tests its own uid first and then asks ListElement, so the uids that the base class accepts are
// accepted here too.
bool QualificationTool::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::QualificationTool || ListElement::isSubclassOf(uid);
}

std::wstring QualificationTool::getClassName() const
{
    return L"QualificationTool";
}

} // namespace kvo::dev::qualif
