/*
 * Keeps the data of the current drag in one process-wide slot, where getCurrentDragData finds the
 * object itself. The slot owns the data: a new drag replaces it, and the end of a drag or of the
 * program deletes it.
 */
#include "kvo/ui/qt/base/parametertable/transferabledatadrag.h"

#include "kvo/base/exitfunctions.h"
#include "kvo/base/storage/transferabledata.h"

namespace kvo::ui::qt::base {

using kvo::base::DefaultTransferableData;

namespace {

// The data of the drag that lives now. Used on the GUI thread only.
DefaultTransferableData*& currentDragData();

void releaseCurrentDragData()
{
    delete currentDragData();
    // A drag destroyed after this then deletes null, which does nothing.
    currentDragData() = nullptr;
}

DefaultTransferableData*& currentDragData()
{
    static DefaultTransferableData* data = nullptr;
    // Registers the release once, on the first use of the slot.
    static const bool registered = (kvo::base::registerExitFunction(&releaseCurrentDragData, 0), true);
    (void)registered;
    return data;
}

} // namespace

TransferableDataDrag::TransferableDataDrag(DefaultTransferableData* data, QWidget* dragSource, const char* name)
    : Qt3StoredDrag(getMimeType(), dragSource, name, nullptr)
{
    DefaultTransferableData*& current = currentDragData();
    // Passing the object that is already in the slot must not delete it, or the slot would keep a
    // dangling pointer.
    if (current != data)
        delete current;
    current = data;
}

TransferableDataDrag::~TransferableDataDrag()
{
    DefaultTransferableData*& current = currentDragData();
    delete current;
    current = nullptr;
}

const char* TransferableDataDrag::getMimeType()
{
    return "x-kremb/transferable";
}

DefaultTransferableData* TransferableDataDrag::getCurrentDragData()
{
    return currentDragData();
}

} // namespace kvo::ui::qt::base
