/*
 * Checks how FontMetrics shortens text to a pixel width, either line by line or as one line. The
 * expected strings are computed at run time with elidedText on the same metrics, since pixel
 * widths depend on the application font. The table cases compare both results of a call: the
 * returned flag, which tells whether the text changed, and the string edited in place.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/ui/qt/fontmetrics.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>

using kvo::ui::qt::FontMetrics;

namespace {

// A line of about the given pixel width in the metrics' font.
std::wstring lineOfWidth(const FontMetrics& metrics, int width)
{
    // Words are added while one more still fits. The closing "end" is not measured, so the line
    // can pass the width slightly; callers leave a margin, such as 80 pixels for a limit of 150.
    std::wstring line;
    while (metrics.horizontalAdvance(QString::fromStdWString(line + L"word ")) <= width)
        line += L"word ";
    return line + L"end";
}

std::wstring elidedBy(const FontMetrics& metrics, const std::wstring& text, Qt::TextElideMode mode, int width)
{
    return metrics.elidedText(QString::fromStdWString(text), mode, width).toStdWString();
}

} // namespace

TEST(FontMetrics, ElidesLineByLine)
{
    const FontMetrics metrics(QApplication::font());
    const int half = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    // The line of about 80 pixels must fit into half the screen, or the unchanged case below would
    // fail on a tiny screen.
    ASSERT_GT(half, 100);
    const std::wstring fits = lineOfWidth(metrics, 80);
    const std::wstring wide = lineOfWidth(metrics, half + 200);
    const std::wstring middle = lineOfWidth(metrics, 300);
    const std::wstring elidedWide = elidedBy(metrics, wide, Qt::ElideRight, half);
    const std::wstring middleAt150 = elidedBy(metrics, middle, Qt::ElideMiddle, 150);
    // Were these texts not shortened, the cases that expect a change would have nothing to show.
    ASSERT_NE(elidedWide, wide);
    ASSERT_NE(middleAt150, middle);

    const struct
    {
        const char* name;
        std::wstring text;
        int width;
        int mode;
        bool changed;
        std::wstring result;
    } cases[] = {
        {"width 0 is half the screen", wide, 0, 2, true, elidedWide},
        {"negative width too", wide, -5, 2, true, elidedWide},
        {"fits half the screen", fits, 0, 2, false, fits},
        {"only the second line is too long", fits + L"\n" + middle, 150, 1, true, fits + L"\n" + middleAt150},
        {"several fitting lines", fits + L"\n\n" + fits, 150, 1, false, fits + L"\n\n" + fits},
        {"mode 1 is the middle", middle, 150, 1, true, middleAt150},
        {"mode 7 is the middle too", middle, 150, 7, true, middleAt150},
        {"mode 0 is the left", middle, 150, 0, true, elidedBy(metrics, middle, Qt::ElideLeft, 150)},
        {"mode 2 is the right", middle, 150, 2, true, elidedBy(metrics, middle, Qt::ElideRight, 150)},
    };
    for (const auto& c : cases) {
        // The call edits its argument, so each case works on a copy.
        std::wstring text = c.text;
        EXPECT_EQ(metrics.elide(text, c.width, false, c.mode), c.changed) << c.name;
        EXPECT_EQ(text, c.result) << c.name;
    }
}

TEST(FontMetrics, ElideLineTakesTheTextAsOneLine)
{
    const FontMetrics metrics(QApplication::font());
    std::wstring text = L"a\nb";
    // Qt draws a line feed of a single line as a space; the text is narrow either way.
    EXPECT_FALSE(metrics.elideLine(text, 500, false, 1));
    EXPECT_EQ(text, L"a\nb");
}

TEST(FontMetrics, MnemonicsCountOnlyWhenShown)
{
    const FontMetrics metrics(QApplication::font());
    // "&" takes no room as a mnemonic marker, so the text fits exactly with showMnemonic.
    const std::wstring text = L"&Accept";
    const int width = metrics.horizontalAdvance(QStringLiteral("Accept"));
    std::wstring shown = text;
    EXPECT_FALSE(metrics.elide(shown, width, true, 2));
    EXPECT_EQ(shown, text);
    // Without mnemonics the ampersand counts as a drawn character, so the same width is now too
    // small and the text is cut.
    std::wstring plain = text;
    EXPECT_TRUE(metrics.elide(plain, width, false, 2));
}
