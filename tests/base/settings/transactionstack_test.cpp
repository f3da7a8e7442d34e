/*
 * Pins down who finishes and deletes the transactions pushed on a stack, in which order, and what
 * failures do to the rest. Recorder transactions write each call and their own destruction into a
 * journal, which the tests compare as a whole, so order and absence of calls both count. The
 * journal is declared before the stack because the stack deletes its transactions when it is
 * destroyed, and their destructors still write to it. The last tests use a settings object that
 * logs how its transactions end.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/settings/informoccasiontransaction.h"
#include "kvo/base/settings/transactionstack.h"
#include "kvo/exception.h"
#include "kvo/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Records what happens to it in a shared journal.
class Recorder : public kvo::Transaction
{
public:
    enum Behaviour { Succeeds, Fails, Throws, ThrowsFatal };

    Recorder(Journal& journal, std::string name, Behaviour behaviour = Succeeds, bool canCommit = true)
        : m_journal(journal), m_name(std::move(name)), m_behaviour(behaviour), m_canCommit(canCommit) {}
    // Deletion is journalled too, which shows that the stack owns what is pushed and when it lets
    // go of it.
    ~Recorder() override { m_journal.push_back("delete " + m_name); }

    bool canCommit() override
    {
        m_journal.push_back("ask " + m_name);
        return m_canCommit;
    }
    bool commit(const void* occasion) override { return finish("commit ", occasion); }
    bool rollback(const void* occasion) override { return finish("rollback ", occasion); }

    // Static because the stack has already deleted the recorder by the time a test looks at the
    // occasion. It holds the value of the latest call on any recorder.
    static const void* s_lastOccasion;

private:
    bool finish(const char* what, const void* occasion)
    {
        // Journal and occasion are written before the behaviour is applied, so a transaction that
        // fails or throws still leaves its entry.
        m_journal.push_back(what + m_name);
        s_lastOccasion = occasion;
        if (m_behaviour == Throws)
            throw kvo::makeException(kvo::msg::InternalError, KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable));
        if (m_behaviour == ThrowsFatal)
            throw kvo::makeFatalException(kvo::msg::NullPointer, KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable));
        return m_behaviour == Succeeds;
    }

    Journal& m_journal;
    std::string m_name;
    Behaviour m_behaviour;
    bool m_canCommit;
};

const void* Recorder::s_lastOccasion = nullptr;

} // namespace

TEST(TransactionStack, CommitsNewestFirstAndDeletesEach)
{
    Journal journal;
    kvo::base::TransactionStack stack;
    stack.push(new Recorder(journal, "A"));
    stack.push(new Recorder(journal, "B"));
    int occasion = 0;
    EXPECT_TRUE(stack.commit(&occasion));
    EXPECT_EQ(journal, (Journal{"commit B", "delete B", "commit A", "delete A"}));
    EXPECT_EQ(Recorder::s_lastOccasion, &occasion);
    EXPECT_TRUE(stack.isEmpty());
    EXPECT_TRUE(stack.commit(&occasion)); // finishing again finds nothing
}

TEST(TransactionStack, FailureStillFinishesTheOthers)
{
    // A false result and an ordinary exception must have the same effect: commit returns false,
    // yet A, below the failing B, is still committed and deleted.
    for (Recorder::Behaviour behaviour : {Recorder::Fails, Recorder::Throws}) {
        Journal journal;
        kvo::base::TransactionStack stack;
        stack.push(new Recorder(journal, "A"));
        stack.push(new Recorder(journal, "B", behaviour));
        stack.push(new Recorder(journal, "C"));
        EXPECT_FALSE(stack.commit(nullptr)) << behaviour;
        EXPECT_EQ(journal, (Journal{"commit C", "delete C", "commit B", "delete B", "commit A", "delete A"}))
            << behaviour;
    }
}

TEST(TransactionStack, FatalErrorPassesOnAndLeavesTheOlderOnes)
{
    Journal journal;
    {
        kvo::base::TransactionStack stack;
        stack.push(new Recorder(journal, "A"));
        stack.push(new Recorder(journal, "B", Recorder::ThrowsFatal));
        EXPECT_THROW(stack.commit(nullptr), kvo::FatalException);
        EXPECT_EQ(journal, (Journal{"commit B", "delete B"}));
        // Cleared so that the journal checked after the scope holds just what the stack's
        // destructor does.
        journal.clear();
    }
    // B left the stack before its exception got out of commit, so destruction finds A alone and
    // rolls it back.
    EXPECT_EQ(journal, (Journal{"rollback A", "delete A"}));
}

TEST(TransactionStack, DestructionRollsBackWithTheDefaultOccasion)
{
    Journal journal;
    {
        kvo::base::TransactionStack stack;
        stack.push(new Recorder(journal, "A"));
        stack.push(new Recorder(journal, "B"));
    }
    EXPECT_EQ(journal, (Journal{"rollback B", "delete B", "rollback A", "delete A"}));
    EXPECT_EQ(Recorder::s_lastOccasion, kvo::getDefaultOccasion());
}

TEST(TransactionStack, CanCommitAsksFromTheBottomUntilTheFirstRefusal)
{
    Journal journal;
    kvo::base::TransactionStack stack;
    EXPECT_TRUE(stack.canCommit());
    stack.push(new Recorder(journal, "A"));
    stack.push(new Recorder(journal, "B", Recorder::Succeeds, false));
    stack.push(new Recorder(journal, "C"));
    EXPECT_FALSE(stack.canCommit());
    // The question travels from oldest to newest, the reverse of commit, and C is not asked once B
    // has refused.
    EXPECT_EQ(journal, (Journal{"ask A", "ask B"}));

    journal.clear();
    EXPECT_FALSE(stack.commitIfActive(nullptr));
    EXPECT_EQ(journal, (Journal{"ask A", "ask B"})); // nothing committed
}

namespace {

// A settings object that records how its change transactions end.
class RecordingArray : public kvo::base::Array
{
public:
    void endTransaction(bool commit) override { ends.push_back(commit); }
    std::vector<bool> ends;
};

} // namespace

TEST(InformOccasionTransaction, EndsTheObjectsTransaction)
{
    kvo::base::SmartItem<RecordingArray> object(new RecordingArray);
    kvo::base::TransactionStack stack;
    // Two transactions on the same object each end one of its transactions, so the commit adds two
    // entries.
    stack.push(new kvo::base::InformOccasionTransaction(object.get()));
    stack.push(new kvo::base::InformOccasionTransaction(object.get()));
    EXPECT_TRUE(stack.commit(nullptr));
    stack.push(new kvo::base::InformOccasionTransaction(object.get()));
    EXPECT_TRUE(stack.rollback(nullptr));
    EXPECT_EQ(object->ends, (std::vector<bool>{true, true, false}));
}

TEST(InformOccasionTransaction, WithoutObjectIsAFatalError)
{
    // A null object is accepted here; the fatal error comes with the commit.
    kvo::base::InformOccasionTransaction transaction(nullptr);
    EXPECT_THROW(transaction.commit(nullptr), kvo::FatalException);
}
