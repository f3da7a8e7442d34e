// kvo/ui/qt/base/parametertable/parametervalueitem.h
#pragma once

#include <QPixmap>

#include "kvo/ui/qt/base/parametertable/parametertableitem.h"

namespace kvo::base {
class Array;
struct MessageKind;
}

namespace kvo::ui::qt::base {

// The value cell of a row: shows the parameter's value in the values Array with its reference
// and link decoration, and edits it in a composite edit.
class ParameterValueItem : public ParameterTableItem
{
public:
    // Empty parameter or values are kept as none.
    ParameterValueItem(Q3Table* table, const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                       ParameterValueItem* parentValueItem, const kvo::base::SmartItem<kvo::base::Array>& values);
    ~ParameterValueItem() override;

    QWidget* createEditor() const override;
    void setContentFromEditor(QWidget* editor) override;
    void paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected) override;
    int validateEditor(QWidget* editor) override;
    int applyEditor(QWidget* editor, bool validate) override;
    void revertEditor(QWidget* editor) override;
    kvo::base::SmartItem<kvo::base::Parameter> getParameter(bool own) override;
    kvo::base::SmartItem<kvo::base::Parameter> getParameter(bool own) const override;
    // While the value is missing, every second call shows the text.
    void updateText() override;

    // The parameter's message for a validation code; kind carries how the table asks the user.
    virtual void getValidationMessage(int code, std::wstring& message, kvo::base::MessageKind& kind) const;
    virtual void drawPixmap(QPainter* painter, const QRect& cell);
    virtual void setValues(const kvo::base::SmartItem<kvo::base::Array>& values);
    virtual kvo::base::SmartItem<kvo::base::Array> getValues(bool own) const;
    virtual void setCollapsed(bool collapsed);
    virtual bool queryNestedArray();
    virtual int getRightMargin() const;
    // Reference, link and shown-flag decoration of the stored value; repaints only on a change.
    virtual void updateDecoration();
    virtual void getFontFlags(bool& underline, bool& bold) const;

    ParameterValueItem* getParentValueItem() const { return m_parentValueItem; }
    const QPixmap& getPixmap() const { return m_pixmap; }
    bool isReference() const { return m_isReference; }
    int getLinkUsage() const { return m_linkUsage; }
    // The row lies below a container reached through a reference.
    bool hasParentReference() const { return m_hasParentReference; }
    void setParentReference(bool below) { m_hasParentReference = below; }
    bool isPromptShown() const { return m_promptShown; }
    void setPromptShown(bool shown) { m_promptShown = shown; }
    bool isValueShown() const { return m_valueShown; }
    bool isValueMissing() const { return m_valueMissing; }

protected:
    // The stored value's text as the cell shows it, a password masked; empty when making it throws.
    std::wstring getValueText() const;
    // Sets the decoration's state and repaints the cell when something visible changed.
    void setDecoration(const QPixmap& pixmap, bool shown, bool isReference, int linkUsage);

private:
    kvo::base::SmartItem<kvo::base::Parameter> m_parameter;
    kvo::base::SmartItem<kvo::base::Array> m_values;
    ParameterValueItem* m_parentValueItem;
    QPixmap m_pixmap;
    bool m_isReference = false;
    int m_linkUsage = 1;
    bool m_hasParentReference = false;
    bool m_promptShown = false;
    bool m_valueShown = true;
    bool m_valueMissing = false;
};

} // namespace kvo::ui::qt::base
