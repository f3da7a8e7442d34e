/*
 * Keeps an edit text in a member beside the roles that Qt stores: data() answers Qt::EditRole from
 * it, and setting either text leaves the other alone. A modular cell can also hand itself and its
 * column to its model to be filled again.
 */
#include "kvo/ui/qt/itemviews/standarditem.h"

#include "kvo/cast.h"
#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

StandardItem::StandardItem() = default;

StandardItem::~StandardItem() = default;

int StandardItem::type() const
{
    return int(Uid::StandardItem);
}

QVariant StandardItem::data(int role) const
{
    if (role == Qt::EditRole)
        return toQString(m_editText);
    return QStandardItem::data(role);
}

void StandardItem::setText(const std::wstring& text)
{
    // Going through setData lets a model that holds the cell announce the change; setEditText
    // sends no such notice.
    setData(toQString(text), Qt::DisplayRole);
}

ModularStandardItem::ModularStandardItem(const Identifiable* object) : m_object(object)
{
}

ModularStandardItem::~ModularStandardItem() = default;

int ModularStandardItem::type() const
{
    return int(Uid::ModularStandardItem);
}

void ModularStandardItem::refresh()
{
    if (ModularStandardItemModel* owner = Cast::dynamicPointerCast<ModularStandardItemModel>(model()))
        owner->updateItem(this, column());
}

} // namespace kvo::ui::qt
