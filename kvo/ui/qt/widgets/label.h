// kvo/ui/qt/widgets/label.h
#pragma once

#include <QLabel>

#include <string>

#include "kvo/base/settings/color.h"
#include "kvo/identifiable.h"

namespace kvo::ui::qt {

// A QLabel with wide-text setters, colours kept in its style sheet, bold and italic switches and
// a clicked() signal. Its style sheet is always the user's, then the colour, then the background.
class Label : public QLabel, public NonCopyable
{
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    explicit Label(const std::wstring& text, QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~Label() override;

    using QLabel::setText;
    using QLabel::setToolTip;

    std::wstring getText() const;

    // "<property><colour>;" and, for a target widget, wrapped in "<selector>{...}" where the
    // selector is the widget's class name with "::" as "--" and "#<object name>" when it has one.
    static std::wstring makeStyleSheetFragment(const std::wstring& property, const kvo::base::Color& color,
                                               const QWidget* target = nullptr);

signals:
    void clicked();

public slots:
    virtual void setStyleSheet(const std::wstring& styleSheet);
    virtual void setText(const std::wstring& text);
    virtual void setToolTip(const std::wstring& text);
    virtual void setColor(const kvo::base::Color& color);
    virtual void setBackgroundColor(const kvo::base::Color& color);
    virtual void setBold(bool bold = true);
    virtual void setItalic(bool italic = true);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyStyleSheet();

    std::wstring m_background;
    std::wstring m_color;
    std::wstring m_userStyleSheet;
    bool m_pressed = false;
};

} // namespace kvo::ui::qt
