/*
 * Converts wide texts to QString for a Q3TableItem. The QString setText is overridden as well,
 * because declaring only the wide overload would hide the inherited one.
 */
#include "kvo/ui/qt/table/tableitem.h"

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

TableItem::TableItem(Q3Table* table, Q3TableItem::EditType editType, const std::wstring& text)
    : Q3TableItem(table, editType, toQString(text))
{
}

void TableItem::setText(const QString& text)
{
    Q3TableItem::setText(text);
}

void TableItem::setText(const std::wstring& text)
{
    Q3TableItem::setText(toQString(text));
}

} // namespace kvo::ui::qt
