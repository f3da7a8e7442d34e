/*
 * Ends a transaction already begun on an Array: commit and rollback pass true or false to its
 * endTransaction, ignore the occasion and return true.
 */
#include "kvo/base/settings/informoccasiontransaction.h"

#include "kvo/base/array/array.h"

namespace kvo::base {

InformOccasionTransaction::InformOccasionTransaction(Array* object)
    : m_object(object)
{
}

InformOccasionTransaction::~InformOccasionTransaction() = default;

bool InformOccasionTransaction::commit(const void*)
{
    m_object->endTransaction(true);
    return true;
}

bool InformOccasionTransaction::rollback(const void*)
{
    m_object->endTransaction(false);
    return true;
}

} // namespace kvo::base
