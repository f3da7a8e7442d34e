#include "kvo/ui/qt/base/parametertable/parametersettablewhatsthis.h"

#include <QPoint>

#include "kvo/base/parameters/parameter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

namespace kvo::ui::qt::base {

ParameterSetTableWhatsThis::ParameterSetTableWhatsThis(ParameterSetTable* table)
    : WhatsThis(table->viewport()), m_table(table)
{
}

ParameterSetTableWhatsThis::~ParameterSetTableWhatsThis() = default;

std::wstring ParameterSetTableWhatsThis::getText(const QPoint& position)
{
    const int row = m_table->rowAt(position.y() + m_table->contentsY(), true);
    if (row < 0 || row >= m_table->numRows())
        return std::wstring();
    const kvo::base::SmartItem<kvo::base::Parameter> parameter = m_table->parameterAt(row);
    if (!parameter)
        return std::wstring();
    return L"<font size=+1><b>" + kvo::translate(parameter->getName()) + L"</b></font><br><br>"
           + kvo::translate(parameter->getDescription());
}

} // namespace kvo::ui::qt::base
