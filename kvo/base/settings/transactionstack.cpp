#include "kvo/base/settings/transactionstack.h"

#include "kvo/autopointer.h"
#include "kvo/exception.h"

namespace kvo::base {

TransactionStack::~TransactionStack()
{
    try {
        rollback(kvo::getDefaultOccasion());
    } catch (...) {
        // A destructor cannot pass the failure on; what is left is freed unfinished.
    }
    for (kvo::Transaction* transaction : m_transactions)
        delete transaction;
}

bool TransactionStack::canCommit()
{
    for (kvo::Transaction* transaction : m_transactions)
        if (!transaction->canCommit())
            return false;
    return true;
}

bool TransactionStack::commit(const void* occasion)
{
    return finish(true, occasion);
}

bool TransactionStack::rollback(const void* occasion)
{
    return finish(false, occasion);
}

void TransactionStack::push(kvo::Transaction* transaction)
{
    kvo::AutoPointer<kvo::Transaction> owned(transaction);
    m_transactions.push_back(transaction);
    owned.release();
}

bool TransactionStack::finish(bool commit, const void* occasion)
{
    bool result = true;
    while (!m_transactions.empty()) {
        kvo::AutoPointer<kvo::Transaction> transaction(m_transactions.back());
        m_transactions.pop_back();
        try {
            const bool finished = commit ? transaction->commit(occasion) : transaction->rollback(occasion);
            result = result && finished;
        } catch (const kvo::Exception&) {
            // The others are still finished, but the caller must not take this for success.
            result = false;
        }
    }
    return result;
}

} // namespace kvo::base
