// kvo/ui/qt/itemviews/standarditemmodel.h
#pragma once

#include <QStandardItemModel>

#include "kvo/identifiable.h"
#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

// The item model behind the framework's standard-item tree views: a QStandardItemModel with a
// read-only state that tells the view its column widths and whether its rows nest.
class StandardItemModel : public QStandardItemModel, public ReadOnly, public NonCopyable
{
    Q_OBJECT

public:
    explicit StandardItemModel(QObject* parent);
    ~StandardItemModel() override;

    // The width in pixels that a view in fixed-column mode gives the column; below 1 the column
    // stretches. 0 here for every column.
    virtual int getColumnWidth(int column) const;
    // True when a top-level row has child rows under its first cell.
    virtual bool hasChildRows() const;
};

} // namespace kvo::ui::qt
