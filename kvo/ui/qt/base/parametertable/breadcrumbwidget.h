// kvo/ui/qt/base/parametertable/breadcrumbwidget.h
#pragma once

#include <vector>

#include "kvo/base/array/wstringpath.h"
#include "kvo/ui/qt/widgets/frame.h"

namespace kvo::ui::qt {
class HBoxLayout;
class PushButton;
class SignalMapper;
} // namespace kvo::ui::qt

namespace kvo::ui::qt::base {

// A bar of checkable path buttons, one per component of the current row's path, the current one
// checked. Going up keeps the deeper buttons, so the user can go back down; they are replaced
// only when the path turns to another branch.
class BreadcrumbWidget : public kvo::ui::qt::Frame
{
    Q_OBJECT

public:
    explicit BreadcrumbWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BreadcrumbWidget() override;

    const kvo::base::WStringPath& getInternalPath() const { return m_internalPath; }
    const kvo::base::WStringPath& getDisplayPath() const { return m_displayPath; }
    // The buttons in path order.
    const std::vector<kvo::ui::qt::PushButton*>& getButtons() const { return m_buttons; }

signals:
    // The current path changed, by setPath or by a click.
    void pathChanged(const kvo::base::WStringPath& internalPath, const kvo::base::WStringPath& displayPath);

public slots:
    // A display path with another number of components than the internal one is not used: the
    // internal components are shown instead.
    void setPath(const kvo::base::WStringPath& internalPath, const kvo::base::WStringPath& displayPath);
    void setPath(const kvo::base::WStringPath& internalPath);

private slots:
    void onButtonClicked(int id);

private:
    void rebuildButtons();
    void setButtonChecked(int index, bool checked);

    kvo::base::WStringPath m_internalPath;
    kvo::base::WStringPath m_displayPath;
    kvo::base::WStringPath m_shownInternalPath;
    kvo::base::WStringPath m_shownDisplayPath;
    std::vector<kvo::ui::qt::PushButton*> m_buttons;
    kvo::ui::qt::HBoxLayout* m_buttonLayout;
    kvo::ui::qt::SignalMapper* m_signalMapper;
};

} // namespace kvo::ui::qt::base
