// kvo/ui/qt/actions/menu.h
#pragma once

#include <QMenu>

#include <string>

#include "kvo/identifiable.h"

namespace kvo::ui::qt {

// A QMenu that hides or disables the entry of a sub-menu in which nothing can be used. Separators
// collapse.
class Menu : public QMenu, public NonCopyable
{
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr);
    Menu(const std::wstring& title, QWidget* parent = nullptr);
    ~Menu() override;

    // Walks the entries: the entry of a sub-menu that is a Menu becomes visible when something in
    // it is visible and enabled when something visible in it is enabled. anyVisible and
    // anyEnabled (false on entry) tell the same of this menu; separators never count.
    void updateActionStates(bool& anyVisible, bool& anyEnabled);

protected slots:
    virtual void onAboutToShow();
};

} // namespace kvo::ui::qt
