/*
 * Supplies the default behaviour of a column, a plain cell per object that stays unfilled until a
 * subclass overrides updateItem.
 */
#include "kvo/ui/qt/itemviews/modularstandarditemsegment.h"

#include <QSize>

#include "kvo/ui/qt/itemviews/standarditem.h"

namespace kvo::ui::qt {

ModularStandardItemSegment::ModularStandardItemSegment(QObject* parent, const std::wstring& name, const QIcon& icon,
                                                       int width)
    : QObject(parent), m_name(name), m_icon(icon), m_width(width)
{
}

ModularStandardItemSegment::~ModularStandardItemSegment() = default;

ModularStandardItem* ModularStandardItemSegment::createItem(const Identifiable* object)
{
    auto* item = new ModularStandardItem(object);
    // A stored hint, even an invalid one, makes QItemDelegate::sizeHint return it instead of
    // measuring the content.
    item->setData(QSize(-1, -1), Qt::SizeHintRole);
    return item;
}

void ModularStandardItemSegment::updateItem(ModularStandardItem*)
{
}

} // namespace kvo::ui::qt
