/*
 * Moves a data object between a drag or copy and its receiver within one process. The mime data
 * advertises a format name only, and the receiver gets a pointer to the live object instead of
 * decoding bytes. findTransferableData tries the running drag first and then the object that the
 * mime data itself owns.
 */
#include "kvo/ui/qt/base/parametertable/transferablemimedata.h"

#include "kvo/base/storage/transferabledata.h"
#include "kvo/ui/qt/base/parametertable/transferabledatadrag.h"
#include "kvo/ui/qt/table/qt3storeddrag.h"
#include "kvo/ui/qt/textconversion.h"

#include <string>

namespace kvo::ui::qt::base {

std::wstring getTransferableDragFormat()
{
    const std::string format = TransferableDataDrag::getMimeType();
    return std::wstring(format.begin(), format.end());   // ASCII
}

std::wstring getTransferableMimeDataFormat()
{
    // The drag's format without its "x-".
    return getTransferableDragFormat().substr(2);
}

TransferableMimeData::TransferableMimeData(std::unique_ptr<kvo::base::TransferableData> data)
    : m_data(std::move(data))
{
    // The format is offered even when the data is null, so a matching format does not prove that
    // there is an object.
    setData(toQString(getTransferableMimeDataFormat()), QByteArray());
}

TransferableMimeData::~TransferableMimeData() = default;

std::unique_ptr<kvo::base::TransferableData> TransferableMimeData::takeTransferableData()
{
    return std::move(m_data);
}

kvo::base::TransferableData* findTransferableData(const QMimeData* mimeData, kvo::base::TransferableData* dragData)
{
    if (!mimeData)
        return nullptr;
    // A drag format without current drag data falls through to the second format.
    if (dragData && hasFormat(mimeData, getTransferableDragFormat()))
        return dragData;
    if (hasFormat(mimeData, getTransferableMimeDataFormat()))
        if (const auto* transferable = qobject_cast<const TransferableMimeData*>(mimeData))
            return transferable->getTransferableData();
    return nullptr;
}

} // namespace kvo::ui::qt::base
