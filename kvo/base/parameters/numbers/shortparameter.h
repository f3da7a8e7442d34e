// kvo/base/parameters/numbers/shortparameter.h
#pragma once

#include "kvo/base/parameters/numbers/integerparameterkind.h"

namespace kvo::base {

// A parameter whose value is a Short.
class ShortParameter : public IntegerParameterKind<IntegerKind::Short>
{
public:
    using IntegerParameterKind::IntegerParameterKind;
    ShortParameter();
    // Declaring the copy constructor and the destructor keeps the compiler from generating a move
    // constructor, so constructing from a std::move() result runs this copy constructor as well.
    ShortParameter(const ShortParameter& other);
    ~ShortParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;
};

} // namespace kvo::base
