// kvo/ui/qt/whatsthis.h
#pragma once

#include <string>

#include <QObject>

class QPoint;
class QWidget;

namespace kvo::ui::qt {

// The what's-this help of a widget whose text depends on the position: watches the widget's
// what's-this requests and shows the text found for the point. A child of the widget.
class WhatsThis : public QObject
{
    Q_OBJECT

public:
    explicit WhatsThis(QWidget* widget);
    ~WhatsThis() override;

    // The rich text for a position in the widget's coordinates; empty shows nothing.
    virtual std::wstring getText(const QPoint& position);
    QWidget* getWidget() const { return m_widget; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
};

} // namespace kvo::ui::qt
