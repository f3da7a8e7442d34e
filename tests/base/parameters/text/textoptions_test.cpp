/*
 * These tests cover the two text options on their own: a property that forces upper or lower case,
 * and a trimmer that removes one chosen character from the ends of a text. Both are checked for
 * what they do to a text and for how they read their state from an array. The two differ on
 * incomplete input: the case property falls back to None, while the trimmer throws and keeps its
 * state.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/charactercaseproperty.h"
#include "kvo/base/parameters/text/wstringtrimmer.h"
#include "kvo/exception.h"
#include "kvo/iid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvo::base;

namespace {

// Records what the property reports.
class CaseProbe : public CharacterCaseProperty
{
public:
    using CharacterCaseProperty::CharacterCaseProperty;
    // The key is copied into a string, so the record does not depend on how long the passed
    // pointer stays valid.
    void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid&) override { m_reports.push_back(memberKey); }

    std::vector<std::wstring> m_reports;
};

} // namespace

TEST(CharacterCaseProperty, AppliesTheForcedCaseAndSaysWhetherTheTextChanged)
{
    // The last column is the expected return value: true only if at least one character was
    // altered, so text already in the forced case, or empty, gives false.
    const struct { int mode; const wchar_t* in; const wchar_t* out; bool changed; } cases[] = {
        {CharacterCaseProperty::None, L"MiXed", L"MiXed", false},
        {CharacterCaseProperty::Upper, L"MiXed \u00e4", L"MIXED \u00e4", true},   // the framework's case table is ASCII
        {CharacterCaseProperty::Upper, L"UPPER 1", L"UPPER 1", false},
        {CharacterCaseProperty::Lower, L"MiXed \u00c4", L"mixed \u00c4", true},
        {CharacterCaseProperty::Lower, L"", L"", false},
    };
    for (const auto& c : cases) {
        CaseProbe probe(c.mode);
        std::wstring text = c.in;
        EXPECT_EQ(probe.applyCharacterCase(text), c.changed) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
    CaseProbe upper(CharacterCaseProperty::Upper);
    // The byte version follows the same ASCII rule: 0xE4 lies outside it and stays, while "ab" is
    // raised.
    std::string bytes = "ab\xe4";
    EXPECT_TRUE(upper.applyCharacterCase(bytes));
    EXPECT_EQ(bytes, "AB\xe4");
}

TEST(CharacterCaseProperty, ReportsOnlyAChangedMode)
{
    CaseProbe probe;
    // A new property is already None, so setting None again is no change and stays silent.
    probe.setCharacterCase(CharacterCaseProperty::None, kvo::Iid::null());
    EXPECT_TRUE(probe.m_reports.empty());
    probe.setCharacterCase(CharacterCaseProperty::Lower, kvo::Iid::null());
    ASSERT_EQ(probe.m_reports.size(), 1u);
    EXPECT_EQ(probe.m_reports[0], L"characterCase");
    EXPECT_EQ(probe.getCharacterCase(), CharacterCaseProperty::Lower);
}

TEST(CharacterCaseProperty, UnknownOrMissingStoredModeReadsAsNone)
{
    // The stored modes 2 and 1 are kept, 7 and -1 become 0, and in the last row the key is absent,
    // so its stored number is not used.
    const struct { bool present; int32_t stored; int read; } cases[] = {
        {true, 2, 2}, {true, 1, 1}, {true, 7, 0}, {true, -1, 0}, {false, 0, 0},
    };
    for (const auto& c : cases) {
        SmartItem<Array> array(new Array);
        if (c.present)
            array->addInt(L"characterCase", c.stored, kvo::Iid::none());
        // Starting from Upper shows that a bad or missing mode resets the property instead of
        // leaving it as it was.
        CaseProbe probe(CharacterCaseProperty::Upper);
        probe.fromArray(*array);
        EXPECT_EQ(probe.getCharacterCase(), c.read) << c.stored;
    }
}

TEST(WStringTrimmer, RemovesTheCharacterFromTheChosenEnds)
{
    // The rows apply to "--ab-". Trimming only the trailing end removes one dash, and trimming
    // only the leading end removes both dashes there, so a whole run goes, not just one character.
    const struct { bool trailing; bool leading; const wchar_t* out; } cases[] = {
        {true, true, L"ab"}, {true, false, L"--ab"}, {false, true, L"ab-"}, {false, false, L"--ab-"},
    };
    for (const auto& c : cases) {
        const WStringTrimmer trimmer(c.trailing, c.leading, L'-');
        // One chosen end is enough to make the trimmer active.
        EXPECT_EQ(trimmer.isActive(), c.trailing || c.leading);
        EXPECT_EQ(trimmer.apply(L"--ab-"), c.out);
    }
    EXPECT_EQ(WStringTrimmer().getWhat(), L' ');
}

TEST(WStringTrimmer, StoredFormRoundTripsAndNeedsEveryKey)
{
    WStringTrimmer trimmer(true, false, L'#');
    SmartItem<Array> stored = trimmer.toArray();
    ASSERT_EQ(stored->getSize(), 3u);
    EXPECT_EQ(stored->getId(0), L"trailing");
    EXPECT_EQ(stored->getId(1), L"leading");
    EXPECT_EQ(stored->getId(2), L"what");

    WStringTrimmer read;
    read.fromArray(*stored, false);
    EXPECT_EQ(read, trimmer);

    SmartItem<Array> partial(new Array);
    // Both values are the opposite of what the trimmer holds. If the read assigned them before
    // noticing that the third key is absent, the comparison below would fail.
    partial->addBool(L"trailing", false, kvo::Iid::none());
    partial->addBool(L"leading", true, kvo::Iid::none());
    EXPECT_THROW(read.fromArray(*partial, false), kvo::Exception);
    EXPECT_EQ(read, trimmer);   // unchanged by the failed read
}
