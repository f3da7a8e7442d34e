// kvo/ui/qt/base/parametertable/parameterlabelitem.h
#pragma once

#include "kvo/ui/qt/base/parametertable/parametertableitem.h"

namespace kvo::ui::qt::base {

// The label cell of a row: the translated name of its parameter, indented by level, with an
// expander box when the parameter shows nested parameters.
class ParameterLabelItem : public ParameterTableItem
{
public:
    // An empty parameter is kept as none.
    ParameterLabelItem(Q3Table* table, const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                       ParameterLabelItem* parentLabel, int expandedRowCount, bool rightAligned);
    ~ParameterLabelItem() override;

    QSize sizeHint() const override;
    void paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected) override;
    kvo::base::SmartItem<kvo::base::Parameter> getParameter(bool own) override;
    kvo::base::SmartItem<kvo::base::Parameter> getParameter(bool own) const override;
    void updateText() override;

    virtual bool isExpandable() const;
    virtual int getExpandedRowCount() const;

    // Adds shown rows here and on each expandable ancestor; a count of 0 or less stands for the
    // visible parameters of the parameter's set. Nothing when this label is not expandable.
    void addExpandedRows(int count);
    // Takes the shown rows from here and from every ancestor.
    void removeExpandedRows(int count);
    // Whether the point lies on the expander box; the point is in the table's contents
    // coordinates when tableCoordinates is set, else in the cell's.
    bool isOnExpander(const QPoint& point, bool tableCoordinates) const;
    // The x where the cell's content starts: 0 at level 0, else 9 × level + 6.
    int getIndent() const;
    ParameterLabelItem* getParentLabel() const { return m_parentLabel; }

protected:
    // The 9 × 9 expander box of a cell of that height.
    QRect getExpanderBox(int height) const;

private:
    kvo::base::SmartItem<kvo::base::Parameter> m_parameter;
    int m_expandedRowCount;
    ParameterLabelItem* m_parentLabel;
};

} // namespace kvo::ui::qt::base
