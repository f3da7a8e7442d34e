/*
 * Checks that a drag finishes its transaction by its outcome: commit after a drop, rollback after
 * a cancel, deletion in both cases. A simulated drag returns a fixed drop target in place of a
 * real drag, and a recording transaction appends to a log that outlives it. The transaction is
 * finished when the drag object is destroyed, not when drag() returns. The other tests cover a
 * drag without transaction and the lookup of a wide MIME type.
 */
#include "kvo/exception.h"
#include "kvo/transaction.h"
#include "kvo/ui/qt/table/qt3storeddrag.h"

#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using kvo::ui::qt::Qt3StoredDrag;

namespace {

// Records how it was finished; may throw from either end.
class RecordingTransaction : public kvo::Transaction
{
public:
    RecordingTransaction(std::string& log, int throwing) : m_log(log), m_throwing(throwing) {}

    bool commit(const void*) override
    {
        m_log += "commit";
        raise();
        return true;
    }

    bool rollback(const void*) override
    {
        m_log += "rollback";
        raise();
        return true;
    }

    ~RecordingTransaction() override { m_log += ";deleted"; }

private:
    // Runs after the log entry is written, so a call that throws is recorded too. Mode 2 throws an
    // int, which a handler for std::exception would not catch.
    void raise()
    {
        if (m_throwing == 1)
            throw std::runtime_error("finishing failed");
        if (m_throwing == 2)
            throw 42;
    }

    std::string& m_log;
    int m_throwing;
};

// A drag whose user drops it on the given widget, or cancels it for null.
class SimulatedDrag : public Qt3StoredDrag
{
public:
    SimulatedDrag(QWidget* source, QObject* dropTarget, kvo::Transaction* transaction)
        : Qt3StoredDrag("application/x-kvo-test", source, "drag", transaction), m_dropTarget(dropTarget)
    {
    }

protected:
    QObject* runDrag(QDrag&, Qt::DropActions) override { return m_dropTarget; }

private:
    QObject* m_dropTarget;
};

} // namespace

TEST(Qt3StoredDragTest, EndOfTheDragFinishesItsTransactionOnce)
{
    QWidget source;
    QWidget target;
    struct Case {
        bool dropped;
        int throwing;
        const char* expected;
    };
    // A failing finish changes nothing in the log: with {true, 1} the commit throws, yet no
    // rollback follows and the transaction is still deleted.
    for (const Case& c : {Case{false, 0, "rollback;deleted"}, Case{true, 0, "commit;deleted"},
                          Case{false, 1, "rollback;deleted"}, Case{true, 1, "commit;deleted"},
                          Case{true, 2, "commit;deleted"}, Case{false, 2, "rollback;deleted"}}) {
        SCOPED_TRACE(std::to_string(c.dropped) + " " + std::to_string(c.throwing));
        std::string log;
        {
            SimulatedDrag drag(&source, c.dropped ? &target : nullptr, new RecordingTransaction(log, c.throwing));
            EXPECT_EQ(drag.drag(), c.dropped);
            // Still empty after drag() has returned; the entries appear when the inner scope
            // destroys the drag.
            EXPECT_EQ(log, "");
        }
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Qt3StoredDragTest, ADragWithoutTransactionEndsQuietly)
{
    QWidget source;
    QWidget target;
    SimulatedDrag dropped(&source, &target, nullptr);
    EXPECT_TRUE(dropped.drag());
    EXPECT_EQ(dropped.target(), &target);
    SimulatedDrag cancelled(&source, nullptr, nullptr);
    EXPECT_FALSE(cancelled.drag());
    EXPECT_EQ(cancelled.target(), nullptr);
}

TEST(Qt3StoredDragTest, HasFormatMatchesAWideMimeType)
{
    QMimeData data;
    data.setData(QString::fromUtf8("application/x-kvo-größe"), QByteArray("x"));
    EXPECT_TRUE(kvo::ui::qt::hasFormat(&data, L"application/x-kvo-größe"));
    EXPECT_FALSE(kvo::ui::qt::hasFormat(&data, L"application/x-kvo-grosse"));
    EXPECT_FALSE(kvo::ui::qt::hasFormat(nullptr, L"application/x-kvo-größe"));
}
