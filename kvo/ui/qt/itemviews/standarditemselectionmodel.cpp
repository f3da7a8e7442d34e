/*
 * Ties the life of an item model to its selection model and repairs the selection after rows are
 * removed. The removal handler either selects the row that became current or, when no row is left
 * as current, announces a change so that listeners look again. The modular variant also selects a
 * row when its model asks for it.
 */
#include "kvo/ui/qt/itemviews/standarditemselectionmodel.h"

namespace kvo::ui::qt {

namespace {

constexpr QItemSelectionModel::SelectionFlags SelectRow =
    QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows;

} // namespace

StandardItemSelectionModel::StandardItemSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent), m_model(model)
{
    if (model)
        connect(model, &QAbstractItemModel::rowsRemoved, this, &StandardItemSelectionModel::onRowsRemoved);
}

StandardItemSelectionModel::~StandardItemSelectionModel()
{
    // Deleted here, while this object is whole, rather than by the member's destructor.
    if (QAbstractItemModel* model = m_model.get())
        disconnect(model, nullptr, this, nullptr);
    m_model.reset();
}

QAbstractItemModel* StandardItemSelectionModel::getModel() const
{
    return m_model.operator->();
}

void StandardItemSelectionModel::onRowsRemoved(const QModelIndex&, int, int)
{
    // Qt moves the current index off a removed row without selecting the new one. If the selected
    // row 2 of four is removed, a neighbour becomes current while the selection is empty, and that
    // neighbour is selected here.
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        emit selectionChanged(QItemSelection(), QItemSelection());
    else if (selection().isEmpty())
        select(current, SelectRow);
}

ModularStandardItemSelectionModel::ModularStandardItemSelectionModel(QAbstractItemModel* model, QObject* parent)
    : StandardItemSelectionModel(model, parent)
{
    // The signal is the modular standard-item model's; other models have none to connect.
    if (model && model->metaObject()->indexOfSignal("selectRowRequested(QModelIndex)") >= 0)
        connect(model, SIGNAL(selectRowRequested(QModelIndex)), this, SLOT(onSelectRowRequested(QModelIndex)));
}

ModularStandardItemSelectionModel::~ModularStandardItemSelectionModel() = default;

void ModularStandardItemSelectionModel::onSelectRowRequested(const QModelIndex& index)
{
    // SelectRow carries no Clear flag, so rows selected earlier are dropped explicitly first.
    clearSelection();
    setCurrentIndex(index, SelectRow);
}

} // namespace kvo::ui::qt
