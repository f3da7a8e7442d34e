// kvo/base/parameters/colorparameter.cpp
#include "kvo/base/parameters/colorparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/sharedvaluelists.h"
#include "kvo/base/uid.h"

namespace kvo::base {

namespace {

// Specializes LongParameter for colours by fixing its number settings; the class adds only its
// identity and cloning. The constructor turns the colour into its packed number for the default
// value, and this limit, 2^24 - 1, is the top of the accepted range.
constexpr int32_t HighestPackedColor = 16777215;

} // namespace

ColorParameter::ColorParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                               bool visible, const std::wstring& description, const std::wstring& help,
                               const std::wstring& owner, const Color& color)
    : LongParameter(identifier, name, editable, visible, description, help, owner, SmartItem<Unit>(),
                    DecimalFormat, color.getPacked(), 0, HighestPackedColor, SharedValueLists::getNamedColors())
{
}

ColorParameter::ColorParameter(const ColorParameter& other) = default;

ColorParameter::~ColorParameter() = default;

uint32_t ColorParameter::getUid() const
{
    return Uid::ColorParameter;
}

// Asks LongParameter next, so the parameter also answers to the uids of its number base.
bool ColorParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ColorParameter || LongParameter::isSubclassOf(uid);
}

std::wstring ColorParameter::getClassName() const
{
    return L"ColorParameter";
}

// Overridden so that the copy stays a ColorParameter instead of becoming a plain LongParameter.
SmartItem<Parameter> ColorParameter::clone() const
{
    return SmartItem<Parameter>(new ColorParameter(*this));
}

} // namespace kvo::base
