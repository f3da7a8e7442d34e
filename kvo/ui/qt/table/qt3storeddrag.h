// kvo/ui/qt/table/qt3storeddrag.h
#pragma once

#include <memory>
#include <string>

#include "kvo/ui/qt/compat/q3storeddrag.h"

class QMimeData;

namespace kvo {
class Transaction;
}

namespace kvo::ui::qt {

// A drag whose end finishes a transaction: committed when it was dropped somewhere, rolled back
// when it was cancelled.
class Qt3StoredDrag : public Q3StoredDrag
{
    Q_OBJECT

public:
    // Takes the transaction, which may be null.
    Qt3StoredDrag(const char* mimeType, QWidget* dragSource, const char* name, kvo::Transaction* transaction);
    // Never throws: what finishing the transaction throws is dropped.
    ~Qt3StoredDrag() override;

private:
    std::unique_ptr<kvo::Transaction> m_transaction;
};

// Whether the mime data holds the (wide) mime type.
bool hasFormat(const QMimeData* mimeData, const std::wstring& mimeType);

} // namespace kvo::ui::qt
