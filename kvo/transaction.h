// kvo/transaction.h
#pragma once

#include "kvo/identifiable.h"

namespace kvo {

// A step that is committed when the whole operation succeeded and rolled back when it failed.
// The occasion is an opaque pointer handed on unchanged.
class Transaction : public NonCopyable, public NonAssignable
{
public:
    virtual ~Transaction() = default;

    virtual bool canCommit() { return true; }
    virtual bool commit(const void* occasion) = 0;
    virtual bool rollback(const void* occasion) = 0;

    // Commits when the transaction can; false when it did not commit.
    bool commitIfActive(const void* occasion);
};

// The occasion used where no other is given.
const void* getDefaultOccasion();

} // namespace kvo
