// kvo/ui/qt/table/tableitem.h
#pragma once

#include <string>

#include "kvo/ui/qt/compat/q3table.h"

namespace kvo::ui::qt {

// A table cell with a wide text.
class TableItem : public Q3TableItem
{
public:
    TableItem(Q3Table* table, Q3TableItem::EditType editType, const std::wstring& text);

    void setText(const QString& text) override;
    virtual void setText(const std::wstring& text);
};

} // namespace kvo::ui::qt
