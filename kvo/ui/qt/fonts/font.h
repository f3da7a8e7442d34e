// kvo/ui/qt/fonts/font.h
#pragma once

#include <QFont>

namespace kvo::ui::qt {

// A QFont that may be deleted through a pointer to it.
class Font : public QFont
{
public:
    explicit Font(const QFont& font);
    virtual ~Font();
};

} // namespace kvo::ui::qt
