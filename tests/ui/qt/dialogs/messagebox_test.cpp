/*
 * Runs message boxes in two ways and compares what they show and answer. Boxes built directly are
 * inspected without being opened, with the countdown driven by tick(). The static functions block
 * until the box closes, so a ModalSteps object has to exist before the call; its steps then check
 * the open box and close it from within.
 */
#include "tests/ui/qt/modalsteps.h"
#include "tests/ui/qt/uitestsupport.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvo/ui/qt/dialogs/dialog.h"
#include "kvo/ui/qt/dialogs/messagebox.h"
#include "kvo/ui/qt/images/imagetables.h"
#include "kvo/util/embeddedarchive.h"

using kvo::ui::qt::MessageBox;
using kvo::ui::test::clickButton;
using kvo::ui::test::ModalSteps;

namespace {

// Both sides of an icon comparison need one pixel format, since QImage's equality also compares
// formats.
QImage imageOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A missing button gives "(none)", so a comparison fails with readable text and does not
// dereference null.
std::vector<std::string> buttonTexts(const QMessageBox& box, const std::vector<QMessageBox::StandardButton>& buttons)
{
    std::vector<std::string> texts;
    for (const QMessageBox::StandardButton which : buttons) {
        QAbstractButton* button = box.button(which);
        texts.push_back(button ? button->text().toStdString() : "(none)");
    }
    return texts;
}

// Stands in for one second passing, so the tests need not wait. The slot is looked up by its
// string at run time, so the spelling must match the slot's name exactly; a mismatch makes
// invokeMethod return false.
void tick(MessageBox& box)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&box, "secondEllapsed"));
}

} // namespace

// Kinds 1 to 5 bring an icon and the framework's button texts; 0, 6 and -1, the values just
// outside that range, keep Qt's look.
TEST(MessageBox, KindsChooseTheFrameworkIconAndButtonTexts)
{
    using B = QMessageBox;
    // A box takes three buttons at most here, so nine standard buttons are covered in three sets.
    // Each row matches the row of frameworkTexts with the same index.
    const std::vector<std::vector<B::StandardButton>> buttonSets = {
        {B::Ok, B::Cancel, B::Yes}, {B::No, B::Abort, B::Retry}, {B::Ignore, B::YesToAll, B::NoToAll}};
    const std::vector<std::vector<std::string>> frameworkTexts = {
        {"&Ok", "&Cancel", "&Yes"}, {"&No", "&Abort", "&Retry"}, {"&Ignore", "Yes to &All", "N&o to All"}};
    const struct {
        int kind;
        const wchar_t* file;   // none for Qt's own look
    } cases[] = {
        {0, nullptr},
        {1, L"Info_HN.png"},
        {2, L"Question_HN.png"},
        {3, L"Exclamation_HN.png"},
        {4, L"Critical_HN.png"},
        {5, L"Fatal_HN.png"},
        {6, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases) {
        for (size_t set = 0; set < buttonSets.size(); ++set) {
            const auto& buttons = buttonSets[set];
            MessageBox box(L"Title", L"Text", c.kind, buttons[0], buttons[1], buttons[2]);
            if (c.file) {
                EXPECT_EQ(imageOf(box.iconPixmap()), kvo::ui::test::tableImage(kvo::ui::qt::getImageTable(), c.file))
                    << c.kind;
                EXPECT_EQ(buttonTexts(box, buttons), frameworkTexts[set]) << c.kind;
            } else {
                EXPECT_TRUE(box.iconPixmap().isNull()) << c.kind;
                // Qt's own texts can differ with platform and translation, so they are read from a
                // real QMessageBox with the same buttons and not written down as literals.
                QMessageBox plain(QMessageBox::NoIcon, "Title", "Text", QMessageBox::StandardButtons(
                                                                           buttons[0] | buttons[1] | buttons[2]));
                EXPECT_EQ(buttonTexts(box, buttons), buttonTexts(plain, buttons)) << c.kind;
            }
        }
    }
}

TEST(MessageBox, EveryBoxHasAnEmptyExtensionLayoutBelowTheButtons)
{
    MessageBox plain(L"Title", L"Text", 0, QMessageBox::Ok, 0, 0);
    MessageBox withIcon(L"Title", L"Text", 3, QMessageBox::Yes, QMessageBox::No, 0);
    // This constructor takes the seconds and the time-out result first, then the title and the
    // message.
    MessageBox counting(2, 7, "Title", "Text ", 1, QMessageBox::Ok, 0, 0);
    for (MessageBox* box : {&plain, &withIcon, &counting}) {
        QVBoxLayout* extension = box->getExtensionLayout();
        ASSERT_NE(extension, nullptr);
        EXPECT_EQ(extension->count(), 0);
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        ASSERT_NE(grid, nullptr);
        const int index = grid->indexOf(extension);
        ASSERT_GE(index, 0);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // Row 4, column 0, one row high and two columns wide: callers' widgets get the full width
        // of the grid.
        EXPECT_EQ(std::vector<int>({row, column, rowSpan, columnSpan}), std::vector<int>({4, 0, 1, 2}));
        // Below the row of buttons.
        int buttonsRow = -1;
        // Items that are layouts return a null widget, which qobject_cast passes through as null,
        // so they are skipped. If no button box is found, buttonsRow stays -1 and the check below
        // fails.
        for (int i = 0; i < grid->count(); ++i)
            if (qobject_cast<QDialogButtonBox*>(grid->itemAt(i)->widget()))
                grid->getItemPosition(i, &buttonsRow, &column, &rowSpan, &columnSpan);
        EXPECT_GE(buttonsRow, 0);
        EXPECT_LT(buttonsRow, 4);
    }
}

// With 3 seconds the new box already shows "3 seconds"; two ticks lead to "2 seconds" and "1
// second", and the third sets the result to 42. The singular is used for exactly one second.
TEST(MessageBox, CountdownShowsTheSecondsLeftAfterTheMessageAndCloses)
{
    const struct {
        const char* message;
        int seconds;
        std::vector<std::string> shown;
    } cases[] = {
        {"Closing in ", 3, {"Closing in 3 seconds", "Closing in 2 seconds", "Closing in 1 second"}},
        {"Closing in ", 1, {"Closing in 1 second"}},
        // The message is shown as given, a "%1" in it too.
        {"File '%1' ", 2, {"File '%1' 2 seconds", "File '%1' 1 second"}},
    };
    for (const auto& c : cases) {
        MessageBox box(c.seconds, 42, "Title", c.message, 1, QMessageBox::Ok, 0, 0);
        std::vector<std::string> shown{box.text().toStdString()};
        for (int i = 1; i < c.seconds; ++i) {
            tick(box);
            shown.push_back(box.text().toStdString());
        }
        EXPECT_EQ(shown, c.shown);
        // The last second is still on show, so the box must not have finished yet.
        EXPECT_EQ(box.result(), 0);
        tick(box);
        EXPECT_EQ(box.result(), 42) << c.message << c.seconds;
    }
    // Zero seconds means no countdown: the message stands alone, without a number after it.
    MessageBox still(0, 42, "Title", "Stays", 1, QMessageBox::Ok, 0, 0);
    EXPECT_EQ(still.text(), "Stays");
}

TEST(MessageBox, ShowEndsWithTheTimeOutResultWhenTheCountdownRunsOut)
{
    // The step runs while show() is blocking. Its second tick ends the countdown, and that alone
    // closes the box, as no button is clicked.
    ModalSteps steps({[](QWidget* modal) {
        auto* box = qobject_cast<MessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        EXPECT_EQ(int(Qt::MSWindowsFixedSizeDialogHint), 0x100);
        EXPECT_EQ(box->text(), "Bye 2 seconds");
        tick(*box);
        EXPECT_EQ(box->text(), "Bye 1 second");
        tick(*box);
    }});
    // The last two arguments are the seconds, 2, and the result on time-out, 99.
    EXPECT_EQ(MessageBox::show("Title", nullptr, "Bye ", 1, QMessageBox::Ok, QMessageBox::Cancel, 0, 2, 99), 99);
    // Without this, a show() that opened no box could go unnoticed, along with the step's
    // unexecuted checks.
    EXPECT_EQ(steps.done(), 1u);
}

TEST(MessageBox, QuestionAnswersTheButtonPressed)
{
    for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        // A fresh set of steps for each answer, since each call to question() opens one box. The
        // answer is captured by value.
        ModalSteps steps({[answer](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Replace");
            EXPECT_EQ(box->text(), "Replace it?");
            EXPECT_EQ(imageOf(box->iconPixmap()),
                      kvo::ui::test::tableImage(kvo::ui::qt::getImageTable(), L"Question_HN.png"));
            EXPECT_EQ(box->buttons().size(), 3);
            clickButton(answer)(modal);
        }});
        EXPECT_EQ(MessageBox::question(L"Replace it?", nullptr, L"Replace"), answer);
    }
    ModalSteps steps({clickButton(QMessageBox::Ok)});
    EXPECT_EQ(MessageBox::information(L"Done.", nullptr, L"Info"), QMessageBox::Ok);
    EXPECT_EQ(steps.done(), 1u);
}

TEST(MessageBox, AnEmptyTitleIsTakenFromTheOwningWindow)
{
    // A framework dialog gives its own title; another window its Qt window title.
    kvo::ui::qt::Dialog dialog;
    dialog.setWindowTitle(std::wstring(L"Settings"));
    // The parent handed over is a child widget, so the title has to be found by way of its window.
    // The children are on the heap because their parents delete them.
    QWidget* inDialog = new QWidget(&dialog);
    QWidget plainWindow;
    plainWindow.setWindowTitle("Plain window");
    QWidget* inPlain = new QWidget(&plainWindow);

    const struct {
        QWidget* parent;
        const char* title;
    } cases[] = {{inDialog, "Settings"}, {inPlain, "Plain window"}, {nullptr, ""}};
    for (const auto& c : cases) {
        // "unset" tells a step that never ran from the last case, where the title really is empty.
        QString title = "unset";
        ModalSteps steps({[&title](QWidget* modal) {
            title = modal->windowTitle();
            clickButton(QMessageBox::Ok)(modal);
        }});
        MessageBox::information(L"Text", c.parent, L"");
        EXPECT_EQ(title.toStdString(), c.title);
    }
}

// The steps nest: the first runs inside dialog.exec() and opens the box, and the second runs
// inside that box before the first can go on to close the dialog.
TEST(MessageBox, WithoutParentTheActiveModalDialogOwnsTheBox)
{
    kvo::ui::qt::Dialog dialog;
    dialog.setWindowTitle(std::wstring(L"Modal owner"));
    QString title;
    QWidget* owner = nullptr;
    ModalSteps steps({
        [](QWidget* modal) {
            // Neither parent nor title is given, so both must come from the dialog that is modal
            // at this moment.
            MessageBox::information(L"Inner", nullptr, L"");
            kvo::ui::test::closeModal(modal);
        },
        [&](QWidget* modal) {
            title = modal->windowTitle();
            owner = modal->parentWidget();
            clickButton(QMessageBox::Ok)(modal);
        },
    });
    dialog.exec();
    EXPECT_EQ(steps.done(), 2u);
    EXPECT_EQ(owner, &dialog);
    EXPECT_EQ(title.toStdString(), "Modal owner");
}

TEST(MessageBox, AnOwnerDeletedWhileTheBoxRunsTakesTheBoxAlong)
{
    // The box lives inside its owner: a timer or a slot may delete the owner while the user reads.
    for (const bool throughWindow : {false, true}) {
        // On the heap, because the step deletes it while the box is open. In the second pass the
        // owner is a child of the window, so the box goes two levels down.
        auto* window = new QWidget;
        QWidget* owner = throughWindow ? new QWidget(window) : window;
        window->show();
        ModalSteps steps({[window](QWidget*) { delete window; }});
        const int answer = MessageBox::warning(L"Going.", QMessageBox::Ok, QMessageBox::Cancel, 0, owner, L"Title");
        EXPECT_EQ(steps.done(), 1u);
        // The box is gone when warning() returns, so no button can be read from it; 0 is
        // QMessageBox::NoButton.
        EXPECT_EQ(answer, 0);
    }
}
