/*
 * Shows whatever model and selection model the action controller holds, and repeats this when the
 * controller signals a new pair. Exchanging the controller first detaches the view from the old
 * model, then lets the base class replace the controller, and at last shows the new model. Once a
 * model is shown, the view adapts to it: nested rows bring root decoration, and in fixed-column
 * mode the model also decides the column widths.
 */
#include "kvo/ui/qt/itemviews/standarditemtreeview.h"

#include <QHeaderView>

#include "kvo/cast.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/itemviews/itemdelegate.h"
#include "kvo/ui/qt/itemviews/standarditemactioncontroller.h"
#include "kvo/ui/qt/itemviews/standarditemmodel.h"
#include "kvo/ui/qt/itemviews/standarditemselectionmodel.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

namespace {

constexpr int FixedColumnMode = 1;

} // namespace

StandardItemTreeView::StandardItemTreeView(QWidget* parent, int mode, int rowMode)
    : TreeView(parent), m_itemDelegate(new ItemDelegate(true, true, rowMode, nullptr)), m_mode(mode)
{
    // Qt does not take ownership of a delegate set this way, and this one has no parent;
    // m_itemDelegate keeps it alive.
    setItemDelegate(m_itemDelegate.get());
    setRootIsDecorated(false);
    setTextElideMode(Qt::ElideMiddle);
    setWordWrap(false);
    setAllColumnsShowFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    // Uniform heights let Qt measure one row and reuse the result, which is right only when rows
    // cannot differ in height; here that is taken to hold for row mode 0.
    setUniformRowHeights(rowMode == 0);
    if (m_mode == FixedColumnMode) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A stretching last section would override the width that the model dictates for it.
        header()->setStretchLastSection(false);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        header()->setStretchLastSection(true);
    }
}

StandardItemTreeView::~StandardItemTreeView()
{
    // The controller takes the model along; the delegate must outlive the view's use of it.
    setActionController(nullptr);
}

uint32_t StandardItemTreeView::getUid() const
{
    return Uid::StandardItemTreeView;
}

bool StandardItemTreeView::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StandardItemTreeView || TreeView::isSubclassOf(uid);
}

std::wstring StandardItemTreeView::getClassName() const
{
    return L"StandardItemTreeView";
}

ItemDelegate* StandardItemTreeView::getItemDelegate() const
{
    return m_itemDelegate.get();
}

void StandardItemTreeView::setActionController(ActionController* controller)
{
    // Both casts run before anything changes, which is why a controller of the wrong type leaves
    // the view untouched.
    auto* replacement = Cast::dynamicPointerCast<StandardItemActionController>(controller);
    auto* current = Cast::dynamicPointerCast<StandardItemActionController>(getActionController());
    if (replacement == current)
        return;
    if (current)
        disconnect(current, &StandardItemActionController::standardItemSelectionModelSet, this,
                   &StandardItemTreeView::onStandardItemSelectionModelSet);
    // Never show a model that goes away with the old controller.
    setModel(nullptr);
    // The base class replaces the controller and gives it the view's read-only state, which the
    // controller passes to its model before that model is shown below.
    TreeView::setActionController(controller);
    if (replacement) {
        showControllerModel();
        connect(replacement, &StandardItemActionController::standardItemSelectionModelSet, this,
                &StandardItemTreeView::onStandardItemSelectionModelSet);
    }
}

void StandardItemTreeView::onStandardItemSelectionModelSet()
{
    try {
        showControllerModel();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_onStandardItemSelectionModelSet, CLS_StandardItemTreeView));
    }
}

void StandardItemTreeView::showControllerModel()
{
    auto* controller = Cast::dynamicPointerCast<StandardItemActionController>(getActionController());
    // A controller may arrive before its selection model. The view then stays empty until
    // standardItemSelectionModelSet calls this method again.
    if (!controller || !controller->hasStandardItemSelectionModel()) {
        adaptToModel(nullptr);
        return;
    }
    StandardItemSelectionModel* selectionModel = controller->getStandardItemSelectionModel();
    QAbstractItemModel* model = selectionModel->getModel();
    // The order is fixed: setModel installs a selection model of Qt's own, and setSelectionModel
    // accepts only one that works on the view's present model. The header has the model's sections
    // only after setModel, so adaptToModel comes last.
    setModel(model);
    setSelectionModel(selectionModel);
    adaptToModel(Cast::dynamicPointerCast<StandardItemModel>(model));
}

void StandardItemTreeView::adaptToModel(StandardItemModel* model)
{
    // Judged at the time of the call; rows that gain children later need another call to show the
    // decoration.
    setRootIsDecorated(model && model->hasChildRows());
    if (m_mode != FixedColumnMode || !model)
        return;
    QHeaderView* columns = header();
    for (int column = 0; column < model->columnCount(); ++column) {
        // A width of 80 gives a fixed section of 80 pixels; the base model's 0 gives a stretching
        // one.
        const int width = model->getColumnWidth(column);
        columns->setSectionResizeMode(column, width < 1 ? QHeaderView::Stretch : QHeaderView::Fixed);
        columns->resizeSection(column, width);
    }
}

void StandardItemTreeView::fromArray(const kvo::base::Array& array, bool notify)
{
    if (m_mode != FixedColumnMode)
        TreeView::fromArray(array, notify);
}

ModularStandardItemTreeView::ModularStandardItemTreeView(QWidget* parent, int mode, int rowMode)
    : StandardItemTreeView(parent, mode, rowMode)
{
}

ModularStandardItemTreeView::~ModularStandardItemTreeView() = default;

} // namespace kvo::ui::qt
