// kvo/dev/calib/bars/barconfiguration.cpp
#include "kvo/dev/calib/bars/barconfiguration.h"

#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// Gives the bar configuration its class identity, its copy and its starting content, where each
// axis key exists from the start but holds Nil.
uint32_t BarConfiguration::getUid() const
{
    return Uid::BarConfiguration;
}

// Tests its own uid first, then passes the question up to Element.
bool BarConfiguration::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::BarConfiguration || Element::isSubclassOf(uid);
}

std::wstring BarConfiguration::getClassName() const
{
    return L"BarConfiguration";
}

base::SmartItem<base::Customizable> BarConfiguration::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new BarConfiguration(*this, info));
}

std::wstring BarConfiguration::getDefaultElementName_L() const
{
    return L"Bar Configuration";
}

void BarConfiguration::setDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    // Adding the keys now means that a new configuration already has an entry per axis, even
    // before a bar is chosen.
    for (const wchar_t* key : {L"barX", L"barY", L"barZ"})
        addNil(key, none);
    setActive(true);
}

} // namespace kvo::dev::calib
