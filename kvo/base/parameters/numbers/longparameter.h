// kvo/base/parameters/numbers/longparameter.h
#pragma once

#include "kvo/base/parameters/numbers/integerparameterkind.h"

namespace kvo::base {

// A parameter whose value is a Long.
class LongParameter : public IntegerParameterKind<IntegerKind::Long>
{
public:
    using IntegerParameterKind::IntegerParameterKind;
    LongParameter();
    LongParameter(const LongParameter& other);
    ~LongParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Parameter::createClone() returns whatever this override builds, so it decides the type of a
    // copy made through the Storable interface. A class derived from this one has to override it
    // again.
    SmartItem<Parameter> clone() const override;
};

} // namespace kvo::base
