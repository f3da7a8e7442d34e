// kvo/ui/qt/base/parametertable/parametersettablewhatsthis.h
#pragma once

#include "kvo/ui/qt/whatsthis.h"

namespace kvo::ui::qt::base {

class ParameterSetTable;

// The what's-this of a parameter-set table: the bold name and the description of the row.
class ParameterSetTableWhatsThis : public kvo::ui::qt::WhatsThis
{
    Q_OBJECT

public:
    explicit ParameterSetTableWhatsThis(ParameterSetTable* table);
    ~ParameterSetTableWhatsThis() override;

    // The position is in the viewport's coordinates.
    std::wstring getText(const QPoint& position) override;

private:
    ParameterSetTable* m_table;
};

} // namespace kvo::ui::qt::base
