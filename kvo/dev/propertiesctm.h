// kvo/dev/propertiesctm.h
#pragma once

#include "kvo/base/settings/customizable.h"

namespace kvo::dev {

// A settings record that keeps its payload in the sub-record "Data"; the calibration records
// build on it.
class PropertiesCtm : public base::Customizable
{
public:
    PropertiesCtm() = default;
    PropertiesCtm(const PropertiesCtm& source, base::CopyInfo* info) : Customizable(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Under the read lock: the sub-record "Data" itself; a missing one fails as the Array getter does.
    base::SmartItem<base::Array> getData();
    // For a new record: appends the data as "Data" without notification and marks the record
    // initialised.
    void setData(const base::SmartItem<base::Array>& data);

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::dev
