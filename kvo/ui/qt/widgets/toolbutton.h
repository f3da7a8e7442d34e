// kvo/ui/qt/widgets/toolbutton.h
#pragma once

#include <QToolButton>

#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

// A tool button that is read-only exactly while it is disabled and never draws a menu arrow.
class ToolButton : public QToolButton, public kvo::ui::ReadOnlyBase
{
    Q_OBJECT

public:
    using QToolButton::QToolButton;
    ~ToolButton() override;

    bool isReadOnly() const override;

public slots:
    void setReadOnly(bool state) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kvo::ui::qt
