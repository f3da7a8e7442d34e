// kvo/ui/qt/base/parametertable/transferablemimedata.h
#pragma once

#include <memory>
#include <string>

#include "kvo/ui/qt/mimedata.h"

namespace kvo::base {
class TransferableData;
}

namespace kvo::ui::qt::base {

// The format of a drag that carries transferable data; the data itself stays in the process.
std::wstring getTransferableDragFormat();
// The format of mime data that carries transferable data.
std::wstring getTransferableMimeDataFormat();

// Mime data that carries a transferable data object of this process, never its bytes: it offers
// its format with an empty payload.
class TransferableMimeData : public kvo::ui::qt::MimeData
{
    Q_OBJECT

public:
    // Owns the data, which may be null.
    explicit TransferableMimeData(std::unique_ptr<kvo::base::TransferableData> data);
    ~TransferableMimeData() override;

    // Null when none is held.
    kvo::base::TransferableData* getTransferableData() const { return m_data.get(); }
    // Hands the data over; none is held afterwards.
    std::unique_ptr<kvo::base::TransferableData> takeTransferableData();

private:
    std::unique_ptr<kvo::base::TransferableData> m_data;
};

// The transferable data that a drop or paste brings: the data of the current drag when the mime
// data offers the drag format, else the data of transferable mime data, else null. dragData is the
// process's current drag data (may be null). Nothing is handed over.
kvo::base::TransferableData* findTransferableData(const QMimeData* mimeData, kvo::base::TransferableData* dragData);

} // namespace kvo::ui::qt::base
