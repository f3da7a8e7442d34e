// A WChar holds a 16-bit character code. Every way into one refuses a character above U+FFFF
// with "Can not convert." unless forced; forced, the low 16 bits are kept.
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/charparameterbase.h"
#include "kvo/base/parameters/text/wcharparameter.h"
#include "kvo/base/storage/textencoders.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/base/values/valuetypefactory.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace kvo::base;

namespace {

// One way into a WChar: the character code it is given, the force flag, the code it gives.
using Path = std::function<wchar_t(wchar_t code, bool force)>;

// Relies on a wchar_t wider than 16 bits, as on Linux. With a 16-bit one the two high cases below
// would already be cut before they reached the code under test.
std::wstring textOf(wchar_t code)
{
    return std::wstring(1, code);
}

// The text is stored as a WString element and read back as a WChar, so the conversion happens
// inside getWChar. The array's conversion mode stands in for the force flag: 2 forces, 1 does not.
wchar_t throughArray(wchar_t code, bool force)
{
    SmartItem<Array> array(new Array);
    array->addWString(L"c", textOf(code), kvo::Iid::none());
    array->setTypeConversionMode(force ? 2 : 1, kvo::Iid::none());
    return array->getWChar(0u);
}

wchar_t throughFactory(wchar_t code, bool force)
{
    const WString source(textOf(code));
    std::unique_ptr<ValueType> made(ValueTypeFactory::make(ValueTypeCode::WChar, source, force));
    // The value is already a WChar here, so the unforced read adds no refusal of its own; a
    // refusal has to come from make.
    return made->toWChar(false);
}

// Throws a kvo::Exception that is, or is caused by, "Can not convert.".
bool refusedAsNotConvertible(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kvo::Exception& error) {
        // A path may wrap the failed conversion in an exception of its own, so the chain of causes
        // is searched. The text is compared, not the address of the message object. The loop stays
        // inside the handler because the items belong to the caught exception.
        for (const kvo::LogItemBase* item = &error; item != nullptr; item = item->getCause()) {
            if (kvo::translate(item->getText()) == L"Can not convert.")
                return true;
        }
    }
    // Reached both when nothing was thrown and when the chain holds other messages.
    return false;
}

struct NamedPath
{
    const char* name;
    Path run;
    bool forceable;   // false: there is no forced form, only the refusal is checked
};

// To cover another way into a WChar, add a row here; the test below runs it against its cases.
// Rows marked false ignore the force argument.
const NamedPath paths[] = {
    {"WChar::fromWChar", [](wchar_t c, bool f) { WChar v; v.fromWChar(c, f); return v.getValue(); }, true},
    {"WChar::fromWString",
     [](wchar_t c, bool f) { WChar v; v.fromWString(textOf(c).c_str(), f); return v.getValue(); }, true},
    {"WString::toWChar", [](wchar_t c, bool f) { return WString(textOf(c)).toWChar(f); }, true},
    {"StringConverter::wstringToWChar",
     [](wchar_t c, bool f) { return kvo::StringConverter::wstringToWChar(textOf(c).c_str(), f); }, true},
    {"ValueConverter::wcharToWChar", [](wchar_t c, bool f) { return ValueConverter::wcharToWChar(c, f); }, true},
    {"ValueConverter::uintToWChar",
     [](wchar_t c, bool f) { return ValueConverter::uintToWChar(static_cast<uint32_t>(c), f); }, true},
    {"ValueConverter::intToWChar",
     [](wchar_t c, bool f) { return ValueConverter::intToWChar(static_cast<int32_t>(c), f); }, true},
    {"ValueConverter::doubleToWChar",
     [](wchar_t c, bool f) { return ValueConverter::doubleToWChar(static_cast<double>(c), f); }, true},
    {"Int::toWChar", [](wchar_t c, bool f) { return Int(static_cast<int32_t>(c)).toWChar(f); }, true},
    {"Array::getWChar of a WString", throughArray, true},
    {"ValueTypeFactory::make", throughFactory, true},
    {"WChar constructor", [](wchar_t c, bool) { return WChar(c).getValue(); }, false},
    {"Array::addWChar",
     [](wchar_t c, bool) {
         SmartItem<Array> array(new Array);
         array->addWChar(c, kvo::Iid::none());
         return array->getWChar(0u);
     },
     false},
    {"WCharParameter unchecked text",
     [](wchar_t c, bool) {
         // Passing false to setWStringValue skips the validation, so the text gets as far as the
         // conversion. With true a long text is turned away earlier with an error code, as the
         // last test shows.
         SmartItem<WCharParameter> parameter(
             new WCharParameter(L"c", L"C", true, true, L"", L"", L"", L'x', 0, SmartItem<Array>()));
         SmartItem<Array> values(new Array);
         values->addWChar(L"c", L'q', kvo::Iid::none());
         parameter->setWStringValue(textOf(c), *values, false, kvo::Iid::null());
         return values->getWChar(0u);
     },
     false},
    {"Utf8Encoder replacement", [](wchar_t c, bool) { return Utf8Encoder(c).getReplacementCharacter(); }, false},
};

} // namespace

TEST(WideCharacter, EveryWayIntoAWCharRefusesCodesAboveFFFFUnlessForced)
{
    // 0xFFFF is the last code that fits and 0x10000 the first that does not. Forced, the high bits
    // are dropped: 0x10000 leaves 0, and 0x1F600 leaves 0xF600.
    const struct
    {
        wchar_t code;
        bool fits;
        wchar_t forced;
    } cases[] = {
        {0x0041, true, 0x0041},
        {0xFFFF, true, 0xFFFF},
        {static_cast<wchar_t>(0x10000), false, 0x0000},
        {static_cast<wchar_t>(0x1F600), false, 0xF600},
    };
    for (const NamedPath& path : paths) {
        for (const auto& c : cases) {
            // Names the path and the code in a failure message, which the nested loops would
            // otherwise leave open.
            SCOPED_TRACE(std::string(path.name) + " of U+" +
                         kvo::StringConverter::toString(
                             kvo::StringConverter::uintToHexWString(static_cast<uint32_t>(c.code), true, 4)));
            if (c.fits) {
                EXPECT_EQ(path.run(c.code, false), c.code);
            } else {
                EXPECT_TRUE(refusedAsNotConvertible([&] { path.run(c.code, false); }));
            }
            // Also run for codes that fit, where forcing must change nothing.
            if (path.forceable) {
                EXPECT_EQ(path.run(c.code, true), c.forced);
            }
        }
    }
}

TEST(WideCharacter, ACharacterAboveFFFFIsTwoUnitsForACharacterParameter)
{
    SmartItem<WCharParameter> parameter(
        new WCharParameter(L"c", L"C", true, true, L"", L"", L"", L'x', 0, SmartItem<Array>()));
    EXPECT_EQ(parameter->validateWString(L"\uFFFF"), 0);
    // The emoji needs a surrogate pair in UTF-16, so it counts as two units against a limit of
    // one, while U+FFFF above is a single unit.
    EXPECT_EQ(parameter->validateWString(L"\U0001F600"), CharParameterBase::TooLong);
    SmartItem<Array> values(new Array);
    values->addWChar(L"c", L'q', kvo::Iid::none());
    EXPECT_EQ(parameter->setWStringValue(L"\U0001F600", *values, true, kvo::Iid::null()), CharParameterBase::TooLong);
    // A refused text must leave the stored character untouched.
    EXPECT_EQ(values->getWChar(0u), L'q');
}
