#include "tests/ui/qt/modalsteps.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace kvo::ui::test {

ModalSteps::ModalSteps(std::vector<Step> steps) : m_steps(std::move(steps)), m_context(new QObject)
{
    arm();
}

ModalSteps::~ModalSteps() = default;

void ModalSteps::arm()
{
    // A fresh single shot for every poll: Qt never fires a timer again while its own handler is
    // still running, and a step runs nested dialogs from inside the handler. The shot fires only
    // while an event loop runs, that is inside the modal dialogs.
    QTimer::singleShot(0, m_context.get(), [this]() { poll(); });
}

void ModalSteps::poll()
{
    arm();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    for (const Handled& handled : m_handled) {
        if (handled.widget != modal)
            continue;
        if (!handled.running) {
            ADD_FAILURE() << "a step left its dialog open: " << modal->metaObject()->className();
            closeModal(modal);
        }
        return;
    }
    if (m_next >= m_steps.size()) {
        ADD_FAILURE() << "no step for the dialog " << modal->metaObject()->className();
        closeModal(modal);
        return;
    }
    const size_t index = m_handled.size();
    m_handled.push_back({modal, true});
    const Step step = m_steps[m_next++];
    step(modal);
    m_handled[index].running = false;
}

void closeModal(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

ModalSteps::Step clickButton(QMessageBox::StandardButton which)
{
    return [which](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(which), nullptr);
        box->button(which)->click();
    };
}

} // namespace kvo::ui::test
