/*
 * Checks what the label and value cells of the parameter table paint and report. Items are painted
 * into an image whose pixels are compared with the colours of testPalette, and their text, tool
 * tip and picture are read directly. The tests of single cells use items without a table, while
 * the decoration tests fill a TestTable with values that refer to one another. Where a test reads
 * elided text or a tool tip, it has to paint the item first, because the width comes with the
 * painting.
 */
#include "kvo/ui/qt/base/parametertable/parameterlabelitem.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>

#include <gtest/gtest.h>

#include "kvo/base/array/array.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/textconversion.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/base/parametertable/parametertablesupport.h"

using namespace kvo::base;
using kvo::ui::qt::base::ParameterLabelItem;
using kvo::ui::qt::base::ParameterValueItem;
using namespace kvo::ui::test;

namespace {

// The first column, from x on, with a pixel of another colour than the background in the middle
// rows; -1 when there is none.
int firstForegroundColumn(const QImage& image, int fromX, QRgb background)
{
    // Goes column by column, so the result is the leftmost hit in whichever row it lies. The first
    // two and last three rows are left out, which keeps edge lines from counting as text: at a
    // height of 20, rows 2 to 16 are read.
    for (int x = fromX; x < image.width(); ++x)
        for (int y = 2; y < image.height() - 3; ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

QRgb backgroundOfLevel(int level)
{
    // The percentage rises by 3 for each level and starts over after five: level 2 gives 109,
    // level 4 gives 115, and level 5 is back at 103.
    return testPalette().color(QPalette::Midlight).lighter(103 + 3 * (level % 5)).rgb();
}

class ParameterTableItemTest : public ::testing::Test
{
protected:
    kvo::test::TempDir m_dir;
};

} // namespace

TEST_F(ParameterTableItemTest, LabelIndentAndExpanderFollowTheLevel)
{
    const ParameterItem container = makeContainer(L"H", makeSet(L"inner", {makeString(L"x", L"1")}));
    const QRgb mid = testPalette().color(QPalette::Mid).rgb();
    // The first inked pixel of the H lies this far to the right of where the text starts. A
    // negative bearing counts as 0.
    const int bearing = std::max(0, QFontMetrics(QApplication::font()).leftBearing(QLatin1Char('H')));
    // The container is the same in both cases, so the missing box at level 0 comes from the level
    // alone.
    const struct {
        int level;
        int textX;
        bool expander;
    } cases[] = {{2, 27, true}, {0, 3, false}};
    for (const auto& c : cases) {
        ParameterLabelItem label(nullptr, container, nullptr, 0, false);
        label.setLevel(c.level);
        const int height = 21;
        const QImage image = paintItem(label, 200, height);
        // Centres a box of 9 pixels: (21 - 9) / 2 = 6, so it covers rows 6 to 14.
        const int top = (height - 9) / 2;
        if (c.expander) {
            for (int x = 11; x <= 19; ++x)
                EXPECT_EQ(image.pixel(x, top), mid) << "box top edge at x " << x;
            // The pixels on either side must differ, or a line longer than the box would pass as
            // its edge.
            EXPECT_NE(image.pixel(10, top), mid);
            EXPECT_NE(image.pixel(20, top), mid);
            // Eight rows below the top lies the bottom edge, here row 14; its two corners fix the
            // height of the box.
            EXPECT_EQ(image.pixel(11, top + 8), mid);
            EXPECT_EQ(image.pixel(19, top + 8), mid);
        } else {
            // No indent strip of the base colour and no box.
            EXPECT_EQ(image.pixel(0, height / 2), backgroundOfLevel(c.level));
        }
        // From the indent on: the strip before it has the base colour and the grid line.
        const int textX = firstForegroundColumn(image, c.level > 0 ? 9 * c.level + 6 : 0, backgroundOfLevel(c.level));
        // At level 2 the search starts at 9 * 2 + 6 = 24, to the right of the box that ends at 19,
        // so the box cannot be taken for text. One pixel of tolerance allows for the way fonts are
        // drawn.
        EXPECT_NEAR(textX, c.textX + bearing, 1) << "level " << c.level;
    }
}

TEST_F(ParameterTableItemTest, UnselectedBackgroundsCycleEveryFiveLevels)
{
    const ParameterItem parameter = makeString(L"s", L"");
    // Written out and not taken from backgroundOfLevel, so a mistake in that formula would show
    // here. The last entry repeats the first, because level 5 starts the cycle again.
    const int percents[] = {103, 106, 109, 112, 115, 103};
    for (int level = 0; level <= 5; ++level) {
        ParameterLabelItem label(nullptr, parameter, nullptr, 0, false);
        label.setLevel(level);
        const QImage image = paintItem(label, 120, 20);
        // Column 110 lies far to the right of the one-letter text, so this pixel shows plain
        // background.
        EXPECT_EQ(image.pixel(110, 5), testPalette().color(QPalette::Midlight).lighter(percents[level]).rgb())
            << "level " << level;
    }
    ParameterLabelItem selected(nullptr, parameter, nullptr, 0, false);
    selected.setLevel(3);
    // The selection colour replaces the level's shade altogether, even at a level whose shade
    // differs from the first.
    EXPECT_EQ(paintItem(selected, 120, 20, true).pixel(110, 5), testPalette().color(QPalette::Highlight).rgb());
}

TEST_F(ParameterTableItemTest, ElidedTextGivesItsFullTextAsToolTip)
{
    const std::wstring text = L"a rather long value that cannot fit into a narrow cell";
    const auto set = makeSet(L"S", {makeString(L"s", text)});
    ParameterValueItem item(nullptr, set->getParameter(0u), nullptr, set->getValues());
    item.updateText();
    ASSERT_EQ(kvo::ui::qt::toWString(item.text()), text);
    // At 60 pixels the text is cut while being painted, and only then is there an elided text and
    // a tool tip with the full one. The second painting at 2000 pixels must clear both again.
    paintItem(item, 60, 20);
    EXPECT_FALSE(item.getElidedText().empty());
    EXPECT_EQ(item.getToolTip(), text);
    paintItem(item, 2000, 20);
    EXPECT_TRUE(item.getElidedText().empty());
    EXPECT_EQ(item.getToolTip(), L"");
}

TEST_F(ParameterTableItemTest, PasswordNeverShowsInClear)
{
    // The final true makes this a password parameter.
    const auto set = makeSet(L"S", {makeString(L"p", L"secret", true, L"", true)});
    ParameterValueItem item(nullptr, set->getParameter(0u), nullptr, set->getValues());
    item.updateText();
    const std::wstring shown = kvo::ui::qt::toWString(item.text());
    // Something has to be shown in place of the password; an empty cell would look like a missing
    // value.
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.find(L"secret"), std::wstring::npos);
    paintItem(item, 30, 20);
    // At 30 pixels the text is elided, which is when the tool tip gives the full text. That has to
    // be the masked text from the cell, not the value.
    EXPECT_EQ(item.getToolTip(), shown);
}

TEST_F(ParameterTableItemTest, ValueThatStaysMissingShowsItsTextOnEverySecondUpdate)
{
    const auto set = makeSet(L"S", {makeString(L"s", L"shown")});
    ParameterValueItem item(nullptr, set->getParameter(0u), nullptr, set->getValues());
    item.updateText();
    ASSERT_EQ(kvo::ui::qt::toWString(item.text()), L"shown");
    // Removed after the first update, so the item still holds a text while there is no longer a
    // value behind it.
    set->getValues()->remove(L"s", kvo::Iid::null());
    // The first update keeps the old text; the next shows the empty one, which then stays.
    const struct {
        bool missing;
        const wchar_t* text;
    } updates[] = {{true, L"shown"}, {false, L""}, {true, L""}, {false, L""}};
    // The missing flag flips with each update: true with the old text, false once the text is
    // empty, then true and false again with the text unchanged.
    for (const auto& update : updates) {
        item.updateText();
        EXPECT_EQ(item.isValueMissing(), update.missing);
        EXPECT_EQ(kvo::ui::qt::toWString(item.text()), update.text);
    }
}

// ---- Decorations

namespace {

// The name of the decoration picture, empty for none.
std::string decorationName(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return "";
    for (const char* name : {"InvalidReference", "ValidReference", "SingleLink", "MultipleLinks"}) {
        const QPixmap known = kvo::ui::qt::ImageProvider::getPixmap(7, QString::fromLatin1(name).toStdWString());
        // The pictures are compared as images, pixel by pixel, because QPixmap has no comparison
        // of contents.
        if (known.toImage() == pixmap.toImage())
            return name;
    }
    // A picture that matches none of the names must not pass for no picture, so it gets a text
    // that no case expects.
    return "another picture";
}

void addReference(Array& values, const std::wstring& identifier, const std::wstring& target, int usage)
{
    const TypeInfo type(ValueTypeCode::String, int16_t{0});
    // The target path leads from the same array that holds the reference, so these references stay
    // within one set.
    ArrayElementReference reference(type, WStringPath(target, L"."), &values, usage);
    values.setReference(values.getIndex(identifier), reference, kvo::Iid::none());
    // Looks the target up at once and drops the result. The target "nowhere" does not exist, so
    // this has to be the variant that does not throw.
    values.getValue(identifier)->getReference().getItemNoThrow();
}

class DecorationTest : public ParameterTableItemTest
{
protected:
    void SetUp() override
    {
        std::vector<ParameterItem> parameters;
        for (const wchar_t* identifier : {L"one", L"two", L"plain", L"r1", L"r4", L"rA", L"rB", L"r2", L"bad", L"hidden"})
            parameters.push_back(makeString(identifier, L"text"));
        // The set gets its references and flags before the table sees it, so the rows are built
        // from the finished state.
        m_set = makeSet(L"decorated", parameters);
        Array& values = *m_set->getValues();
        addReference(values, L"r1", L"one", 1);
        addReference(values, L"rA", L"two", 4);
        addReference(values, L"rB", L"two", 1);
        addReference(values, L"r4", L"plain", 4);
        addReference(values, L"r2", L"plain", 2);
        addReference(values, L"bad", L"nowhere", 1);
        // Clears the flags of this one value; the text stays stored, and only its display is
        // affected.
        values.setFlags(values.getIndex(L"hidden"), 0, kvo::Iid::none());
        m_table.setParameterSet(m_set.get(), false);
    }

    ParameterValueItem& item(const std::wstring& identifier)
    {
        for (int row = 0; row < m_table.numRows(); ++row)
            if (m_table.parameterAt(row)->getIdentifier() == identifier)
                return *m_table.valueItemAt(row);
        // The method returns a reference and has no null to give, so a misspelt identifier ends
        // the test here.
        throw std::runtime_error("no row");
    }

    // Declared before the table, so the table is destroyed first and the set outlives it.
    SmartItem<TestParameterSet> m_set;
    TestTable m_table;
};

} // namespace

TEST_F(DecorationTest, ReferencesAndLinksChooseTheirPicture)
{
    // "two" is the target of rA and rB and so has multiple links. "plain" is the target of r4 and
    // r2 but counts as a single link, because the reference with usage 2 is not counted and shows
    // no picture of its own.
    const struct {
        const wchar_t* row;
        const char* picture;
    } cases[] = {
        {L"bad", "InvalidReference"}, {L"r1", "ValidReference"}, {L"r4", "ValidReference"}, {L"r2", ""},
        {L"one", "SingleLink"},       {L"two", "MultipleLinks"}, {L"plain", "SingleLink"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decorationName(item(c.row).getPixmap()), c.picture) << kvo::ui::qt::toQString(c.row).toStdString();
    EXPECT_TRUE(item(L"r1").isReference());
    EXPECT_EQ(item(L"r4").getLinkUsage(), 4);
    EXPECT_FALSE(item(L"one").isReference());
}

TEST_F(DecorationTest, UnresolvableReferenceShowsItsPath)
{
    // The stored text was "text", so what shows here can only be the target path.
    EXPECT_EQ(kvo::ui::qt::toWString(item(L"bad").text()), L"nowhere");
}

TEST_F(DecorationTest, ValueWithoutShownFlagDrawsNoTextAndTheDiamondOnRequest)
{
    ParameterValueItem& hidden = item(L"hidden");
    EXPECT_FALSE(hidden.isValueShown());
    EXPECT_FALSE(hidden.isTextVisible());
    const int height = 20;
    // With a height of 20 the centre is 10, which puts the tested corners of the diamond at (5,
    // 10), (10, 15) and (15, 10).
    const int c = height / 2;
    const QRgb mid = testPalette().color(QPalette::Mid).rgb();
    const QRgb background = backgroundOfLevel(hidden.getLevel());

    const QImage withDiamond = paintItem(hidden, 200, height);
    EXPECT_EQ(withDiamond.pixel(c - 5, c), mid);
    EXPECT_EQ(withDiamond.pixel(c, c + 5), mid);
    EXPECT_EQ(withDiamond.pixel(c + 5, c), mid);
    // The search starts at column 17, past the right corner at 15. Column 199 is the last of 200,
    // so no text lies in between.
    EXPECT_EQ(firstForegroundColumn(withDiamond, c + 7, background), 199) << "only the grid line after the diamond";

    // The switch is on the table, yet it changes what the item paints next, so no rebuild is
    // needed.
    m_table.setFlagIndicatorsVisible(false);
    const QImage plain = paintItem(hidden, 200, height);
    EXPECT_EQ(plain.pixel(c - 5, c), background);
    EXPECT_EQ(firstForegroundColumn(plain, 0, background), 199);

    // A shown value of the same text draws it.
    EXPECT_LT(firstForegroundColumn(paintItem(item(L"one"), 200, height), 0, backgroundOfLevel(0)), 20);
}
