// kvo/ui/qt/itemviews/standarditemselectionmodel.h
#pragma once

#include <QItemSelectionModel>

#include "kvo/identifiable.h"
#include "kvo/ui/qt/autoqpointer.h"

namespace kvo::ui::qt {

// A selection model that owns its model and keeps a row selected when the selected rows are
// removed.
class StandardItemSelectionModel : public QItemSelectionModel, public NonCopyable
{
    Q_OBJECT

public:
    // The model is deleted with the selection model, unless it is gone before.
    StandardItemSelectionModel(QAbstractItemModel* model, QObject* parent);
    ~StandardItemSelectionModel() override;

    // The owned model; the fatal "The body of the AutoQPointer is not valid." once it is gone.
    QAbstractItemModel* getModel() const;

private slots:
    void onRowsRemoved(const QModelIndex& parent, int start, int end);

private:
    AutoQPointer<QAbstractItemModel> m_model;
};

// A standard-item selection model whose model may ask for a row to be selected, through its
// signal selectRowRequested(const QModelIndex&).
class ModularStandardItemSelectionModel : public StandardItemSelectionModel
{
    Q_OBJECT

public:
    ModularStandardItemSelectionModel(QAbstractItemModel* model, QObject* parent);
    ~ModularStandardItemSelectionModel() override;

private slots:
    void onSelectRowRequested(const QModelIndex& index);
};

} // namespace kvo::ui::qt
