// kvo/base/parameters/numbers/ucharparameter.h
#pragma once

#include "kvo/base/parameters/numbers/integerparameterkind.h"

namespace kvo::base {

// A parameter whose value is a UChar.
class UCharParameter : public IntegerParameterKind<IntegerKind::UChar>
{
public:
    using IntegerParameterKind::IntegerParameterKind;
    UCharParameter();
    UCharParameter(const UCharParameter& other);
    ~UCharParameter() override;

    uint32_t getUid() const override;
    // Parameter and NumberParameter each test their own uid and then ask their base. The override
    // has to pass on an unmatched uid too, or the type stops counting as a NumberParameter.
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;
};

} // namespace kvo::base
