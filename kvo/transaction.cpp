/*
 * Commits only after canCommit agrees; the default occasion is one fixed static address.
 */
#include "kvo/transaction.h"

namespace kvo {

bool Transaction::commitIfActive(const void* occasion)
{
    return canCommit() && commit(occasion);
}

const void* getDefaultOccasion()
{
    static const char occasion = 0;
    return &occasion;
}

} // namespace kvo
