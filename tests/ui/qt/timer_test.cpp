/*
 * Checks that misuse of the timer, the owning pointer and the line edit ends in a FatalException,
 * and that regular use still works. expectFatal compares the error down to the class, function,
 * file and line it reports, so a change to those in the tested code needs new values here.
 * Receiver declares its slot in this source file, which is why the moc output is included at the
 * end.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/exception.h"
#include "kvo/ui/qt/autoqpointer.h"
#include "kvo/ui/qt/widgets/lineedit.h"
#include "kvo/ui/qt/actions/lineeditactioncontroller.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/timer.h"

#include <QApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

using kvo::ui::qt::AutoQPointer;
using kvo::ui::qt::Timer;

namespace {

// Counts the calls of its slot.
class Receiver : public QObject
{
    Q_OBJECT

public:
    int calls = 0;

public slots:
    void fire() { ++calls; }
};

void expectFatal(const kvo::FatalException& error, int number, const char* cls, const char* function,
                 const char* file, int line)
{
    // A fatal check, because the next lines dereference the message. It leaves only this helper;
    // the calling test goes on.
    ASSERT_NE(error.getMessage(), nullptr);
    EXPECT_EQ(error.getMessage()->number, number);
    EXPECT_EQ(error.getMessage()->ns->id, 10);
    EXPECT_EQ(std::string(error.getClass()->name), cls);
    EXPECT_EQ(std::string(error.getFunction()->name), function);
    EXPECT_EQ(std::string(error.getFile()), file);
    EXPECT_EQ(error.getLine(), line);
    EXPECT_EQ(error.getType(), 7);
}

} // namespace

TEST(Timer, SingleShotOnAnotherThreadThrowsAndArmsNothing)
{
    Receiver receiver;
    // The exception is carried out of the worker as a copy: if it left the thread's function,
    // std::terminate would end the whole program.
    std::optional<kvo::FatalException> error;
    std::thread worker([&]() {
        try {
            Timer::singleShot(0, &receiver, SLOT(fire()));
        } catch (const kvo::FatalException& e) {
            error.emplace(e);
        }
    });
    worker.join();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->getMessage()->text, std::wstring(L"Internal error."));
    expectFatal(*error, 15, "CLS_Timer", "FNC_checkMainThread", "kvo/ui/qt/timer", 26);
    // Gives a timer that was armed in spite of the exception the chance to fire and be counted.
    QApplication::processEvents();
    EXPECT_EQ(receiver.calls, 0);

    // The same on the GUI thread fires.
    Timer::singleShot(0, &receiver, SLOT(fire()));
    // Ends at the first call, or after 100 rounds, so a timer that never fires fails the test
    // instead of hanging it.
    for (int round = 0; round < 100 && receiver.calls == 0; ++round)
        QApplication::processEvents();
    EXPECT_EQ(receiver.calls, 1);
}

TEST(AutoQPointer, UseAfterTheObjectWasDeletedElsewhereThrows)
{
    QObject parent;
    AutoQPointer<QObject> pointer(new QObject(&parent));
    EXPECT_FALSE(pointer.isNull());
    EXPECT_NO_THROW(pointer->objectName());
    // The object goes without the pointer being told, so the pointer has to notice the deletion by
    // itself.
    delete pointer.get();
    EXPECT_TRUE(pointer.isNull());
    try {
        pointer->objectName();
        ADD_FAILURE() << "no exception";
    } catch (const kvo::FatalException& e) {
        EXPECT_EQ(e.getMessage()->text, std::wstring(L"\xE000" L"The body of the AutoQPointer is not valid."));
        expectFatal(e, 17, "CLS_AutoQPointerBase", "FNC_throwFatalExceptionForInvalidAutoQPointer",
                    "kvo/ui/qt/autoqpointer", 21);
    }
    EXPECT_THROW(*AutoQPointer<QObject>(), kvo::FatalException) << "one that never held an object";
}

TEST(AutoQPointer, OwnsItsObject)
{
    // These two only watch: each turns null when its object is deleted, so the checks never touch
    // freed memory.
    QPointer<QObject> first = new QObject;
    QPointer<QObject> second = new QObject;
    {
        AutoQPointer<QObject> pointer(first.data());
        pointer = first.data();
        EXPECT_FALSE(first.isNull()) << "the held object again";
        pointer = second.data();
        EXPECT_TRUE(first.isNull()) << "replaced, so deleted";
    }
    EXPECT_TRUE(second.isNull()) << "deleted with the pointer";
}

TEST(LineEdit, ControllerDeletedElsewhereFailsLoudly)
{
    kvo::ui::qt::LineEdit lineEdit;
    // The edit still refers to its controller, so setReadOnly has to detect that it is gone before
    // using it.
    delete &lineEdit.getActionController();
    EXPECT_THROW(lineEdit.setReadOnly(true), kvo::FatalException);
}

#include "timer_test.moc"
