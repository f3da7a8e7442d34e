// kvo/base/parameters/numbers/uintparameter.h
#pragma once

#include "kvo/base/parameters/numbers/integerparameterkind.h"

namespace kvo::base {

// A parameter whose value is a UInt.
class UIntParameter : public IntegerParameterKind<IntegerKind::UInt>
{
public:
    using IntegerParameterKind::IntegerParameterKind;
    UIntParameter();
    UIntParameter(const UIntParameter& other);
    ~UIntParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;
    // Wraps the number in a value of the kind with the unit's quantity.
    void setDefaultValue(uint32_t number, const kvo::Iid& originator);
    using NumberParameter::setDefaultValue;
};

} // namespace kvo::base
