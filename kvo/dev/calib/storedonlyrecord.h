// kvo/dev/calib/storedonlyrecord.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/base/settings/customizable.h"

namespace kvo::dev::calib {

// A settings record with no elements, defaults or parameters of its own: its content is
// exactly what its stored tree holds, which the measuring application writes and this library
// only stores, copies and upgrades. The record class names its ClassUid and ClassName.
template <typename Base, typename Record>
class StoredOnlyRecord : public Base
{
public:
    StoredOnlyRecord() = default;
    StoredOnlyRecord(const StoredOnlyRecord& source, base::CopyInfo* info) : Base(source, info) {}

    uint32_t getUid() const override { return Record::ClassUid; }
    bool isSubclassOf(uint32_t uid) const override { return uid == Record::ClassUid || Base::isSubclassOf(uid); }
    std::wstring getClassName() const override { return Record::ClassName; }

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override
    {
        return base::SmartItem<base::Customizable>(new Record(static_cast<const Record&>(*this), info));
    }
};

} // namespace kvo::dev::calib
