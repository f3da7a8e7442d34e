// kvo/base/settings/informoccasiontransaction.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/transaction.h"

namespace kvo::base {

class Array;

// Closes the change transaction of a settings object: on commit the object reports the changes
// it collected, on roll-back it discards them. Whoever makes it has already opened that
// transaction.
class InformOccasionTransaction : public kvo::Transaction
{
public:
    // A null or dead object gives an empty reference, which finishing treats as a fatal error.
    explicit InformOccasionTransaction(Array* object);
    ~InformOccasionTransaction() override;

    bool commit(const void* occasion) override;
    bool rollback(const void* occasion) override;

private:
    SmartItem<Array> m_object;
};

} // namespace kvo::base
