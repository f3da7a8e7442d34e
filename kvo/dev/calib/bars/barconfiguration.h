// kvo/dev/calib/bars/barconfiguration.h
#pragma once

#include "kvo/base/collections/element.h"

namespace kvo::dev::calib {

// The calibration bars used per machine axis: "barX", "barY" and "barZ", Nil until chosen.
class BarConfiguration : public base::Element
{
public:
    BarConfiguration() = default;
    BarConfiguration(const BarConfiguration& source, base::CopyInfo* info) : Element(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Gives a new, empty configuration its three Nil elements.
    void setDefaults();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // "Bar Configuration".
    std::wstring getDefaultElementName_L() const override;
};

} // namespace kvo::dev::calib
