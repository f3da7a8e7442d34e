// kvo/ui/qt/dialogs/modalrun.h
#pragma once

#include <QDialog>
#include <QPointer>

#include <optional>
#include <utility>

namespace kvo::ui::qt {

// A dialog (or menu) made on the heap and run in a nested event loop. Whatever the loop deletes,
// the dialog's parent among it and the dialog with it, nothing here touches freed memory: the
// dialog is watched while it runs and deleted when the run ends, if it is still there.
template <class W>
class ModalRun
{
public:
    explicit ModalRun(W* widget) : m_widget(widget) {}
    ~ModalRun() { delete m_widget.data(); }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    // What the widget's exec answers; nothing when the widget was deleted while it ran.
    template <class... Args>
    auto exec(Args&&... args) -> std::optional<decltype(std::declval<W&>().exec(std::forward<Args>(args)...))>
    {
        auto result = m_widget->exec(std::forward<Args>(args)...);
        if (!m_widget)
            return std::nullopt;
        return result;
    }

    // Null once the widget is gone.
    W* get() const { return m_widget.data(); }
    W* operator->() const { return m_widget.data(); }

private:
    QPointer<W> m_widget;
};

// Runs a dialog made on the heap modally and deletes it; a dialog deleted while it ran (with its
// parent, say) answers `gone`.
inline int execModal(QDialog* dialog, int gone = QDialog::Rejected)
{
    ModalRun<QDialog> run(dialog);
    return run.exec().value_or(gone);
}

// Sets a member of an object for a scope and puts the former value back when the scope ends,
// unless a nested event loop inside the scope deleted the object.
template <class O, class T>
class GuardedRollback
{
public:
    GuardedRollback(O* owner, T O::*member, T value) : m_owner(owner), m_member(member), m_saved(owner->*member)
    {
        owner->*member = std::move(value);
    }
    ~GuardedRollback()
    {
        if (m_owner)
            m_owner.data()->*m_member = std::move(m_saved);
    }
    GuardedRollback(const GuardedRollback&) = delete;
    GuardedRollback& operator=(const GuardedRollback&) = delete;

    // False once the object is gone.
    bool isAlive() const { return !m_owner.isNull(); }

private:
    QPointer<O> m_owner;
    T O::*m_member;
    T m_saved;
};

} // namespace kvo::ui::qt
