// kvo/ui/qt/base/parametertable/separatoritem.h
#pragma once

#include "kvo/ui/qt/base/parametertable/parameterlabelitem.h"

namespace kvo::base {
class SeparatorParameter;
}

namespace kvo::ui::qt::base {

// The cell of a separator row, spanning both columns: a plain gap, or a bold caption.
class SeparatorItem : public ParameterLabelItem
{
public:
    // Top offset 7 for a plain line, 0 for a titled separator.
    SeparatorItem(Q3Table* table, const kvo::base::SmartItem<kvo::base::SeparatorParameter>& separator,
                  int topOffset, ParameterLabelItem* parentLabel, int expandedRowCount, bool rightAligned);
    ~SeparatorItem() override;

    QSize sizeHint() const override;
    void paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected) override;
    bool isSeparator() const override;

    int getTopOffset() const { return m_topOffset; }
    bool isTitled() const;

private:
    kvo::base::SmartItem<kvo::base::SeparatorParameter> m_separator;
    int m_topOffset;
};

} // namespace kvo::ui::qt::base
