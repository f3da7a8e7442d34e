// kvo/ui/qt/fontmetrics.h
#pragma once

#include <QFontMetrics>

#include <string>

namespace kvo::ui::qt {

// How a text too wide for its room is shortened.
struct ElideMode
{
    enum : int {
        Left = 0,
        Middle = 1,   // also every value that is neither Left nor Right
        Right = 2,
    };
};

// Font metrics that shorten texts to a pixel width, line by line.
class FontMetrics : public QFontMetrics
{
public:
    explicit FontMetrics(const QFont& font);
    virtual ~FontMetrics();

    // Shortens every line of the text in place to fit into width pixels; a width below 1 means
    // half the width available on the primary screen (0 without a screen). True when anything
    // changed.
    bool elide(std::wstring& text, int width, bool showMnemonic, int mode) const;
    // The same for the text taken as one line.
    bool elideLine(std::wstring& text, int width, bool showMnemonic, int mode) const;
};

} // namespace kvo::ui::qt
