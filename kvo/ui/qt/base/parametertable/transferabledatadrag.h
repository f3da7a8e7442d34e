// kvo/ui/qt/base/parametertable/transferabledatadrag.h
#pragma once

#include "kvo/ui/qt/table/qt3storeddrag.h"

namespace kvo::base {
class DefaultTransferableData;
}

namespace kvo::ui::qt::base {

// The drag of a parameter value: its data stays in the process, held while the drag lives,
// and the drag offers "x-kremb/transferable" with no bytes.
class TransferableDataDrag : public kvo::ui::qt::Qt3StoredDrag
{
    Q_OBJECT

public:
    // Takes the data, which becomes the process's current drag data.
    TransferableDataDrag(kvo::base::DefaultTransferableData* data, QWidget* dragSource, const char* name);
    ~TransferableDataDrag() override;

    static const char* getMimeType();
    // The data of the drag that lives now; null when none.
    static kvo::base::DefaultTransferableData* getCurrentDragData();
};

} // namespace kvo::ui::qt::base
