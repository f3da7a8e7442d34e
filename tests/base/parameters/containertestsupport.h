// tests/base/parameters/containertestsupport.h
#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/values/stringvalues.h"

#include <string>

namespace kvo::test {

// A plain text parameter for the nested sets of the container tests.
class TextTestParameter : public kvo::base::Parameter
{
public:
    // The identifier is passed to the base twice, as identifier and as name, so a test can look
    // the parameter up or print it by one short word. The default text is wrapped in a new WString
    // handed to the base.
    TextTestParameter(const std::wstring& identifier, const std::wstring& defaultText, bool editable = true,
                      bool visible = true)
        : Parameter(identifier, identifier, editable, visible, std::wstring(), std::wstring(), std::wstring(),
                    new kvo::base::WString(defaultText), kvo::base::SmartItem<kvo::base::Array>())
    {
    }

    kvo::base::SmartItem<kvo::base::Parameter> clone() const override
    {
        return kvo::base::SmartItem<kvo::base::Parameter>(new TextTestParameter(*this));
    }
    std::wstring editValueToWString(kvo::base::Array& values, unsigned index) const override
    {
        return values.getWString(index);
    }
    // Code 0 means accepted, so no text is refused and the message method below has nothing to
    // fill in.
    int validateEditValue(const std::wstring&) const override { return 0; }
    void getEditValueValidationMessage(int, std::wstring&, kvo::base::MessageKind&) const override {}
    // The unnamed flag is ignored because there is no range to check. The text is stored unchanged
    // at the index, and the result reports success.
    int wstringToEditValue(const std::wstring& text, kvo::base::Array& values, unsigned index, bool,
                           const kvo::Iid& originator) const override
    {
        values.setWString(index, text, originator);
        return 0;
    }
};

// A set with the text parameters "a" (default "A") and "b" (default "B").
inline kvo::base::SmartItem<kvo::base::ParameterSet> makeTextSet(const std::wstring& identifier = L"S",
                                                                  bool bEditable = true)
{
    using namespace kvo::base;
    SmartItem<ParameterSet> set(new ParameterSet);
    set->setIdentifier(identifier, true, kvo::Iid::none());
    set->addParameter(SmartItem<Parameter>(new TextTestParameter(L"a", L"A")), kvo::Iid::none());
    // "b" is also invisible, unlike "a". With bEditable false the set is mixed, since "a" stays
    // editable.
    set->addParameter(SmartItem<Parameter>(new TextTestParameter(L"b", L"B", bEditable, false)), kvo::Iid::none());
    return set;
}

} // namespace kvo::test
