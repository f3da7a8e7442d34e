/*
 * Ties a transaction to the life of a drag object, whose destructor finishes it, and tests mime
 * data for a wide format name.
 */
#include "kvo/ui/qt/table/qt3storeddrag.h"

#include <QMimeData>

#include "kvo/transaction.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

Qt3StoredDrag::Qt3StoredDrag(const char* mimeType, QWidget* dragSource, const char* name,
                             kvo::Transaction* transaction)
    : Q3StoredDrag(mimeType, dragSource, name), m_transaction(transaction)
{
}

Qt3StoredDrag::~Qt3StoredDrag()
{
    if (!m_transaction)
        return;
    try {
        // The base class is destroyed after this body, so target() can still be asked here;
        // m_transaction is freed after the body too.
        if (target())
            m_transaction->commitIfActive(kvo::getDefaultOccasion());
        else
            m_transaction->rollback(kvo::getDefaultOccasion());
    } catch (...) {
        // A drag ends inside Qt's event handling; nothing may leave it.
    }
}

bool hasFormat(const QMimeData* mimeData, const std::wstring& mimeType)
{
    // Null mime data counts as holding no format.
    return mimeData && mimeData->hasFormat(toQString(mimeType));
}

} // namespace kvo::ui::qt
