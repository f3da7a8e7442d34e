/*
 * Connects a tree view to the action controller it owns and saves and restores its column widths.
 * The read-only state flows from the view to the controller, both when it changes and when a
 * controller is set. A context-menu request first moves the selection to the row under the pointer
 * and then opens the menu, whose entries come from the controller through populateContextMenu.
 */
#include "kvo/ui/qt/itemviews/treeview.h"

#include <QContextMenuEvent>
#include <QHeaderView>

#include <algorithm>

#include "kvo/base/array/array.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/iid.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/actions/actioncontroller.h"
#include "kvo/ui/qt/actions/clipboardactioncontroller.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

namespace {

const wchar_t* const KeyColumnWidth = L"columnWidth";

const QSize& viewIconSize()
{
    // A function-local static asks the image provider when the first view is built, not during
    // program start-up, and reuses the answer afterwards.
    static const QSize size = ImageProvider::getSize(2, true);
    return size;
}

} // namespace

TreeView::TreeView(QWidget* parent) : QTreeView(parent)
{
    setIconSize(viewIconSize());
}

TreeView::~TreeView()
{
    // The controller may take the model along; it goes while the view is whole.
    m_actionController.reset();
}

uint32_t TreeView::getUid() const
{
    return Uid::TreeView;
}

bool TreeView::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::TreeView;
}

std::wstring TreeView::getClassName() const
{
    return L"TreeView";
}

void TreeView::fillArray(kvo::base::Array& array)
{
    kvo::base::SmartItem<kvo::base::Array> widths(new kvo::base::Array);
    widths->disableIdentifierCheck();
    for (int section = 0; section < header()->count(); ++section)
        widths->addInt(columnWidth(section), kvo::Iid::none());
    // An entry from an earlier save is removed first, so the array ends up with one set of widths
    // under the key.
    if (array.contains(KeyColumnWidth))
        array.remove(KeyColumnWidth, kvo::Iid::none());
    array.addArray(KeyColumnWidth, widths, kvo::Iid::none());
}

void TreeView::fromArray(const kvo::base::Array& constArray, bool)
{
    // The getters take the Array's lock; the tree is not changed.
    auto& array = const_cast<kvo::base::Array&>(constArray);
    // An entry of another type is ignored like a missing one.
    if (!array.contains(KeyColumnWidth) || array.getType(KeyColumnWidth) != kvo::base::ValueTypeCode::Array)
        return;
    const kvo::base::SmartItem<kvo::base::Array> widths = array.getArray(KeyColumnWidth);
    // The number of columns may have changed since the widths were stored. With 120, 80 and 40
    // stored and a header of two sections, the count is 2 and the 40 is not used.
    const int count = std::min(int(widths->getSize()), header()->count());
    for (int column = 0; column < count; ++column) {
        const int width = widths->getInt(unsigned(column));
        if (width >= 0)
            setColumnWidth(column, width);
    }
}

ActionController* TreeView::getActionController() const
{
    return m_actionController.get();
}

void TreeView::setReadOnly(bool readOnly)
{
    // The view's own state is set first and kept even without a controller; setActionController
    // hands it to one that comes later.
    ReadOnly::setReadOnly(readOnly);
    if (ActionController* controller = m_actionController.get())
        controller->setReadOnly(readOnly);
}

bool TreeView::isReadOnly() const
{
    return ReadOnly::isReadOnly();
}

void TreeView::populateContextMenu(ContextMenu& contextMenu)
{
    // The cast requires a clipboard controller; a present controller of another kind is a fatal
    // cast error.
    if (ActionController* controller = m_actionController.get())
        Cast::dynamicPointerCast<ClipboardActionController>(controller)->populateContextMenu(contextMenu);
}

void TreeView::setActionController(ActionController* controller)
{
    // A repeated call with the same controller skips the replacement but still renews its
    // read-only state.
    if (controller != m_actionController.get())
        m_actionController.reset(controller);
    if (ActionController* present = m_actionController.get())
        present->setReadOnly(isReadOnly());
}

void TreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // A click beside the rows gives an invalid index and leaves the selection as it is.
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && selectionModel())
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows);
    ContextMenu::execForEvent(this, event, KVO_HERE(FNC_contextMenuEvent, CLS_TreeView));
}

} // namespace kvo::ui::qt
