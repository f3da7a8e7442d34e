// kvo/mch/cmm/servicectm.cpp
#include "kvo/mch/cmm/servicectm.h"

#include "kvo/mch/cmm/cmmproperties.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// Keeps the service overrides for touch and video as named Bools in a Structured record and
// applies them to a CmmProperties in copyTo. Both Bools are read by name there, while createCopy
// duplicates the whole record through the copy constructor.
uint32_t ServiceCtm::getUid() const
{
    return Uid::ServiceCtm;
}

bool ServiceCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ServiceCtm || Structured::isSubclassOf(uid);
}

std::wstring ServiceCtm::getClassName() const
{
    return L"ServiceCtm";
}

void ServiceCtm::copyTo(CmmProperties& target)
{
    target.setTouchService(getBool(L"Touch"));
    target.setVideoService(getBool(L"Video"));
}

base::SmartItem<base::Customizable> ServiceCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new ServiceCtm(*this, info));
}

} // namespace kvo::mch::cmm
