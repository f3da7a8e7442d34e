/*
 * Shortens text to a pixel width by splitting it at line feeds, letting Qt elide each piece, and
 * joining the pieces again. The caller's string is assigned only when some piece really changed.
 */
#include "kvo/ui/qt/fontmetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

Qt::TextElideMode toQtMode(int mode)
{
    if (mode == ElideMode::Left)
        return Qt::ElideLeft;
    if (mode == ElideMode::Right)
        return Qt::ElideRight;
    return Qt::ElideMiddle;
}

int halfScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() / 2 : 0;
}

} // namespace

FontMetrics::FontMetrics(const QFont& font) : QFontMetrics(font)
{
}

FontMetrics::~FontMetrics() = default;

bool FontMetrics::elideLine(std::wstring& text, int width, bool showMnemonic, int mode) const
{
    const QString line = toQString(text);
    // With the mnemonic flag Qt measures the text as displayed, so an ampersand marking a shortcut
    // takes no width.
    const QString elided = elidedText(line, toQtMode(mode), width, showMnemonic ? int(Qt::TextShowMnemonic) : 0);
    if (elided == line)
        return false;
    text = toWString(elided);
    return true;
}

bool FontMetrics::elide(std::wstring& text, int width, bool showMnemonic, int mode) const
{
    // Resolved once here for all lines; elideLine called directly passes its width to Qt as it is.
    if (width < 1)
        width = halfScreenWidth();
    if (text.find(L'\n') == std::wstring::npos)
        return elideLine(text, width, showMnemonic, mode);
    std::wstring result;
    bool changed = false;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L'\n', start);
        std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // The call stands left of the || so that lines after the first shortened one are still
        // processed.
        changed = elideLine(line, width, showMnemonic, mode) || changed;
        result += line;
        if (end == std::wstring::npos)
            break;
        result += L'\n';
        // For "ab\ncd" the first end is 2 and the next start 3; a trailing line feed yields one
        // last empty line and so survives.
        start = end + 1;
    }
    if (changed)
        text = result;
    return changed;
}

} // namespace kvo::ui::qt
