// kvo/base/settings/colorctm.cpp
#include "kvo/base/settings/colorctm.h"

#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/uid.h"
#include "kvo/notranslate.h"

namespace kvo::base {

uint32_t ColorCtm::getUid() const
{
    return Uid::ColorCtm;
}

bool ColorCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ColorCtm || Structured::isSubclassOf(uid);
}

std::wstring ColorCtm::getClassName() const
{
    return L"ColorCtm";
}

// Creates the concrete class, so a copy requested through a Customizable remains a ColorCtm. A
// class derived from this one needs its own override to keep its type.
SmartItem<Customizable> ColorCtm::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new ColorCtm(*this, info));
}

// Capitalised, unlike "red" in ColorFCtm, so the keys of the two records can't be exchanged.
const std::wstring& ColorCtm::keyRed()
{
    static const std::wstring key = L"Red";
    return key;
}

const std::wstring& ColorCtm::keyGreen()
{
    static const std::wstring key = L"Green";
    return key;
}

const std::wstring& ColorCtm::keyBlue()
{
    static const std::wstring key = L"Blue";
    return key;
}

uint32_t ColorFCtm::getUid() const
{
    return Uid::ColorFCtm;
}

// The chain goes straight to Structured: a ColorFCtm isn't a kind of ColorCtm.
bool ColorFCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ColorFCtm || Structured::isSubclassOf(uid);
}

std::wstring ColorFCtm::getClassName() const
{
    return L"ColorFCtm";
}

SmartItem<Customizable> ColorFCtm::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new ColorFCtm(*this, info));
}

// Lower case is the element key; the capitalised "Red" in fillParameterSet_L is the display name.
const std::wstring& ColorFCtm::keyRed()
{
    static const std::wstring key = L"red";
    return key;
}

const std::wstring& ColorFCtm::keyGreen()
{
    static const std::wstring key = L"green";
    return key;
}

const std::wstring& ColorFCtm::keyBlue()
{
    static const std::wstring key = L"blue";
    return key;
}

const std::wstring& ColorFCtm::keyAlpha()
{
    static const std::wstring key = L"alpha";
    return key;
}

// The format holds the component keys and not the values of one record, which is why a single
// object can serve all of them. The static is initialised once, even when several threads make the
// first call together.
SmartItem<SummaryFormat> ColorFCtm::getSummaryFormat_L() const
{
    // Built on first use; the components are plain numbers, so the pattern is never translated.
    static const SmartItem<SummaryFormat> format = [] {
        SmartItem<SummaryFormat> made(new SummaryFormat(kvo::toNoTranslateText(L"RGBA(%1, %2, %3, %4)")));
        // The order fills the placeholders: red is %1, green %2, blue %3 and alpha %4. Changing it
        // would swap components in the text.
        made->addParameter(keyRed(), 0).addParameter(keyGreen(), 0).addParameter(keyBlue(), 0).addParameter(keyAlpha(), 0);
        return made;
    }();
    return format;
}

void ColorFCtm::fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                                   const kvo::Iid& originator) const
{
    // The key members are references to the static strings of the key functions, so they remain
    // valid and copy no text. The row order is the order in which the parameters are added.
    const struct { const std::wstring& key; const wchar_t* name; const wchar_t* description; } components[] = {
        {keyRed(), L"Red", L"The red component of the color."},
        {keyGreen(), L"Green", L"The green component of the color."},
        {keyBlue(), L"Blue", L"The blue component of the color."},
        {keyAlpha(), L"Alpha", L"The transparency component of the color."},
    };
    // All four parameters take their editable and visible flags from the same options, and the
    // closing 0.0 and 1.0 bound each component.
    for (const auto& component : components)
        set.addParameter(SmartItem<Parameter>(new DoubleParameter(
                             component.key, component.name, options.isEditable(), options.isVisible(),
                             component.description, std::wstring(), std::wstring(), SmartItem<Unit>(), 0.0, 0.0, 1.0)),
                         originator);
}

} // namespace kvo::base
