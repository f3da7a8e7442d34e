// kvo/ui/qt/base/parametertable/valuelistparameteritemcombobox.h
#pragma once

#include <string>

#include "kvo/base/smartitem.h"
#include "kvo/ui/qt/base/parametertable/parameteritemcombobox.h"

namespace kvo::base {
class Array;
}

namespace kvo::ui::qt::base {

// The combo of a value list: one entry per identified element of the list, translated.
class ValueListParameterItemComboBox : public ParameterItemComboBox
{
    Q_OBJECT

public:
    ValueListParameterItemComboBox(const kvo::base::SmartItem<kvo::base::Array>& list, const std::wstring& currentText,
                                   QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ValueListParameterItemComboBox() override;

protected:
    void fillList(kvo::ui::qt::Qt3ComboBox& combo) override;
    void selectCurrent(kvo::ui::qt::Qt3ComboBox& combo) override;

private:
    kvo::base::SmartItem<kvo::base::Array> m_list;
    std::wstring m_currentText;
};

} // namespace kvo::ui::qt::base
