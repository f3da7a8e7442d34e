#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kvo::ui::test {

// Answers the modal dialogs that a test opens, one step for each in the order they open. A step
// runs inside the dialog's own event loop once the dialog is the active modal widget, and must
// close it before it returns; a step may open a further dialog, which the next step answers. A
// dialog that no step answers, or that its step left open, fails the test and is rejected, so a
// broken test ends instead of hanging.
class ModalSteps
{
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalSteps(std::vector<Step> steps);
    ~ModalSteps();
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;

    // The number of steps that have run.
    size_t done() const { return m_next; }

private:
    void arm();
    void poll();

    struct Handled
    {
        QPointer<QWidget> widget;
        bool running;
    };

    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::vector<Handled> m_handled;
    // Pending polls end with it.
    std::unique_ptr<QObject> m_context;
};

// Closes a modal widget: rejects a dialog, closes anything else.
void closeModal(QWidget* modal);

// Clicks the message box's button of that kind; checks that the modal widget is a message box
// with that button first.
ModalSteps::Step clickButton(QMessageBox::StandardButton which);

} // namespace kvo::ui::test
