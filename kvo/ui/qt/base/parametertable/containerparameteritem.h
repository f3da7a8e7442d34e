// kvo/ui/qt/base/parametertable/containerparameteritem.h
#pragma once

#include <memory>

#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

namespace kvo::base {
class ContainerParameter;
}

namespace kvo::ui::qt::base {

// The cell of a parameter that holds a nested object: while collapsed it shows the object's
// summary, or the prompt for an object not set yet; when the summary names one parameter of the
// object, the cell shows that parameter's cell and edits it in place.
class ContainerParameterItem : public ParameterValueItem
{
public:
    ContainerParameterItem(Q3Table* table, const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                           ParameterValueItem* parentValueItem, const kvo::base::SmartItem<kvo::base::Array>& values);
    ~ContainerParameterItem() override;

    QWidget* createEditor() const override;
    void setContentFromEditor(QWidget* editor) override;
    int validateEditor(QWidget* editor) override;
    int applyEditor(QWidget* editor, bool validate) override;
    void revertEditor(QWidget* editor) override;
    void updateText() override;
    void paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected) override;
    // The plain flags; a collapsed cell whose value the clipboard rules do not let be pasted over
    // is bold when one nested parameter can be edited in place, underlined when that one holds a
    // reference of its own.
    void getFontFlags(bool& underline, bool& bold) const override;
    std::wstring getToolTip() const override;
    bool isOnComboArrow(const QPoint& point) const override;
    void setLevel(int level) override;
    // With own false, the parameter and values of the shown nested parameter while it stands in.
    kvo::base::SmartItem<kvo::base::Parameter> getParameter(bool own) override;
    kvo::base::SmartItem<kvo::base::Parameter> getParameter(bool own) const override;
    kvo::base::SmartItem<kvo::base::Array> getValues(bool own) const override;
    void setValues(const kvo::base::SmartItem<kvo::base::Array>& values) override;
    void setCollapsed(bool collapsed) override;
    bool queryNestedArray() override;

    bool isCollapsed() const { return m_collapsed; }
    // The item of the nested parameter the summary names; null when none.
    ParameterValueItem* getDisplayDelegate() const { return m_displayDelegate.get(); }

private:
    kvo::base::ContainerParameter& container() const;
    // Binds the container's set to the nested object's values; answers them.
    kvo::base::SmartItem<kvo::base::Array> bindNestedValues();
    // Whether the shown nested parameter stands in for the cell now.
    bool delegatesDisplay() const;
    // The edit delegate; the fatal exception when no inline edit runs.
    ParameterValueItem& editDelegate() const;

    bool m_collapsed = true;
    kvo::base::SmartItem<kvo::base::Array> m_nestedValues;
    std::unique_ptr<ParameterValueItem> m_displayDelegate;
    // Made by createEditor, which is const, for the time of one edit.
    mutable std::unique_ptr<ParameterValueItem> m_editDelegate;
};

} // namespace kvo::ui::qt::base
