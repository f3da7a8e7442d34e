// kvo/base/parameters/numbers/intparameter.h
#pragma once

#include "kvo/base/parameters/numbers/integerparameterkind.h"

namespace kvo::base {

// A parameter whose value is a Int.
class IntParameter : public IntegerParameterKind<IntegerKind::Int>
{
public:
    using IntegerParameterKind::IntegerParameterKind;
    // The inheriting using-declaration does not bring in a default or copy constructor from the
    // base, so both are declared here; without this line the class could not be created without
    // arguments.
    IntParameter();
    IntParameter(const IntParameter& other);
    ~IntParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;
};

} // namespace kvo::base
