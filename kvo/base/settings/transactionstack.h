// kvo/base/settings/transactionstack.h
#pragma once

#include <deque>

#include "kvo/transaction.h"

namespace kvo::base {

// Transactions collected while an operation runs, finished together, newest first.
class TransactionStack : public kvo::Transaction
{
public:
    TransactionStack() = default;
    // Rolls back what is still on the stack.
    ~TransactionStack() override;

    // True when every stacked transaction can commit.
    bool canCommit() override;
    // Finish and delete every transaction, newest first. One that fails, or throws a
    // kvo::Exception, makes the result false without stopping the others; a fatal or foreign
    // exception passes on and leaves the older transactions on the stack.
    bool commit(const void* occasion) override;
    bool rollback(const void* occasion) override;

    // Takes ownership and puts the transaction on top.
    virtual void push(kvo::Transaction* transaction);

    bool isEmpty() const { return m_transactions.empty(); }

private:
    bool finish(bool commit, const void* occasion);

    std::deque<kvo::Transaction*> m_transactions;
};

} // namespace kvo::base
