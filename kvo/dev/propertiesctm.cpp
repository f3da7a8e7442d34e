// kvo/dev/propertiesctm.cpp
#include "kvo/dev/propertiesctm.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/dev/uid.h"

namespace kvo::dev {

namespace {

// Keeps a record's payload as one array under the key "Data", which setData stores and getData
// hands back. The element has to be present before getData is called.
const std::wstring& keyData()
{
    static const std::wstring key = L"Data";
    return key;
}

} // namespace

uint32_t PropertiesCtm::getUid() const
{
    return Uid::PropertiesCtm;
}

bool PropertiesCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::PropertiesCtm || Customizable::isSubclassOf(uid);
}

std::wstring PropertiesCtm::getClassName() const
{
    return L"PropertiesCtm";
}

base::SmartItem<base::Array> PropertiesCtm::getData()
{
    // Covers the look-up only: the guard is gone when the caller starts to work with the returned
    // array.
    base::ReadLockGuard guard(*this);
    return getArray(keyData());
}

void PropertiesCtm::setData(const base::SmartItem<base::Array>& data)
{
    addArray(keyData(), data, kvo::Iid::none());
    // Follows addArray so that the record becomes active only once its data is in place.
    setActive(true);
}

base::SmartItem<base::Customizable> PropertiesCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new PropertiesCtm(*this, info));
}

} // namespace kvo::dev
