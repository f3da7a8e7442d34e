// kvo/ui/qt/base/parametertable/pluralpsetparameteritem.h
#pragma once

#include "kvo/ui/qt/base/parametertable/parameteritemcomboboxsupport.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

namespace kvo::ui::qt::base {

// The current subset of a parameter with several alternative sets, chosen by name in an in-cell
// combo; choosing another one rebuilds the rows below.
class PluralPSetParameterItem : public ParameterValueItem, public ParameterItemComboBoxSupport
{
public:
    PluralPSetParameterItem(Q3Table* table, const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                            ParameterValueItem* parentValueItem, const kvo::base::SmartItem<kvo::base::Array>& values);

    QWidget* createEditor() const override;
    void setContentFromEditor(QWidget* editor) override;
    int validateEditor(QWidget* editor) override;
    int applyEditor(QWidget* editor, bool validate) override;
    void revertEditor(QWidget* editor) override;
    void updateText() override;
    void setValues(const kvo::base::SmartItem<kvo::base::Array>& values) override;
    void setCollapsed(bool collapsed) override;
    void paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected) override;
    bool isOnComboArrow(const QPoint& point) const override;
    int getRightMargin() const override;

    bool isCollapsed() const { return m_collapsed; }

private:
    // The Array held as the parameter's value, whose elements are the subsets' values.
    kvo::base::SmartItem<kvo::base::Array> getSubSetsArray() const;
    void replaceRowsBelow();

    bool m_collapsed = true;
};

} // namespace kvo::ui::qt::base
