// kvo/ui/qt/base/parametertable/parametertableitem.h
#pragma once

#include <string>

#include "kvo/base/smartitem.h"
#include "kvo/ui/qt/table/tableitem.h"

class QFont;
class QPoint;

namespace kvo::base {
class Parameter;
}

namespace kvo::ui::qt::base {

class ParameterSetTable;

// A cell of the parameter-set table: paints itself with a background by nesting level, elides
// its text to the cell and drives the in-cell editing of its row.
class ParameterTableItem : public kvo::ui::qt::TableItem
{
public:
    // Qt::AlignLeft|Qt::AlignVCenter and Qt::AlignRight|Qt::AlignVCenter.
    enum : int { LeftAlignment = 129, RightAlignment = 130 };

    ParameterTableItem(Q3Table* table, EditType editType, const std::wstring& text, bool rightAligned,
                       bool textVisible);
    ~ParameterTableItem() override;

    using TableItem::setText;
    virtual int alignment() const;
    void setWordWrap(bool on) { m_wordWrap = on; }
    bool wordWrap() const { return m_wordWrap; }
    void paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected) override;

    // The editing protocol and the row's data; the defaults do nothing.
    virtual int validateEditor(QWidget* editor);
    virtual int applyEditor(QWidget* editor, bool validate);
    virtual void revertEditor(QWidget* editor);
    // With own false an item may answer the parameter of the item it stands for.
    virtual kvo::base::SmartItem<kvo::base::Parameter> getParameter(bool own);
    virtual kvo::base::SmartItem<kvo::base::Parameter> getParameter(bool own) const;
    virtual void updateText();
    virtual void setLevel(int level);
    virtual bool isSeparator() const;
    virtual bool isOnComboArrow(const QPoint& point) const;
    // The full text while the cell shows it shortened, else empty.
    virtual std::wstring getToolTip() const;

    int getLevel() const { return m_level; }
    bool isRightAligned() const { return m_rightAligned; }
    bool isTextVisible() const { return m_textVisible; }
    void setTextVisible(bool visible) { m_textVisible = visible; }
    const std::wstring& getElidedText() const { return m_elidedText; }
    // The cell's table as a parameter-set table; null in any other table.
    ParameterSetTable* getParameterSetTable() const;

protected:
    // Background, text and grid line of the cell; the painter's origin is the cell's corner.
    void paintCell(QPainter* painter, const QPalette& colorGroup, int indent, int width, int rightMargin, int height,
                   bool selected);
    // Elides the full text to the width for the font; true when the stored elided text changed.
    bool updateElidedText(const QFont& font, int width);

private:
    bool m_rightAligned;
    int m_level = 0;
    bool m_textVisible;
    bool m_wordWrap = false;
    std::wstring m_elidedText;
};

} // namespace kvo::ui::qt::base
