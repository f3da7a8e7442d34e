// kvo/ui/qt/base/parametertable/collectionparameteritem.h
#pragma once

#include "kvo/ui/qt/base/parametertable/parameteritemcomboboxsupport.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

namespace kvo::ui::qt::base {

// A value chosen in an in-cell combo from the placeholder, the special values and the elements
// of a collection; stored as Nil, as a copy of the special value or as a reference to the element.
class CollectionParameterItem : public ParameterValueItem, public ParameterItemComboBoxSupport
{
public:
    // Codes of applyEditor besides the parameter's.
    enum : int { UnknownEntry = 4, WriteFailed = 5 };

    using ParameterValueItem::ParameterValueItem;

    QWidget* createEditor() const override;
    void setContentFromEditor(QWidget* editor) override;
    int applyEditor(QWidget* editor, bool validate) override;
    void revertEditor(QWidget* editor) override;
    void updateText() override;
    void paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected) override;
    void drawPixmap(QPainter* painter, const QRect& cell) override;
    bool isOnComboArrow(const QPoint& point) const override;
    bool queryNestedArray() override;
    int getRightMargin() const override;

    // The cell text and the value state (CollectionParameter's); a failure is logged and answers
    // the state found so far.
    int determineText(std::wstring& text) const;

private:
    // Whether the cell draws the combo arrow.
    bool hasArrow() const;
};

} // namespace kvo::ui::qt::base
