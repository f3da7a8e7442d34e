// kvo/base/parameters/numbers/ulongparameter.h
#pragma once

#include "kvo/base/parameters/numbers/integerparameterkind.h"

namespace kvo::base {

// A parameter whose value is a ULong.
class ULongParameter : public IntegerParameterKind<IntegerKind::ULong>
{
public:
    using IntegerParameterKind::IntegerParameterKind;
    ULongParameter();
    ULongParameter(const ULongParameter& other);
    ~ULongParameter() override;

    // Parameter and NumberParameter return fixed uids of their own. A kind without this override
    // would report the uid of a base class and could not be told apart from it by uid.
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;
};

} // namespace kvo::base
