// kvo/ui/qt/actions/action.h
#pragma once

#include <QWidgetAction>

#include <string>

namespace kvo::ui::qt {

// The framework's action, with wide-text setters.
class Action : public QWidgetAction
{
    Q_OBJECT

public:
    explicit Action(QObject* parent);
    Action(const std::wstring& text, QObject* parent);
    Action(const QIcon& icon, const std::wstring& text, QObject* parent);
    ~Action() override;

    using QWidgetAction::setStatusTip;
    using QWidgetAction::setText;
    // Stands beside the base's QString overload, which the using-declaration keeps visible. The
    // base setter is not virtual, so a call through a QAction pointer does not come here.
    void setText(const std::wstring& text);
    void setStatusTip(const std::wstring& text);
};

} // namespace kvo::ui::qt
