// kvo/ui/qt/itemviews/standarditem.h
#pragma once

#include <QStandardItem>

#include <string>

#include "kvo/identifiable.h"

namespace kvo::ui::qt {

// A cell of the framework's standard-item models. An editor is offered the cell's edit text,
// not its display text.
class StandardItem : public QStandardItem, public NonCopyable
{
public:
    StandardItem();
    ~StandardItem() override;

    // Uid::StandardItem.
    int type() const override;
    // The edit text for Qt::EditRole, Qt's answer for every other role.
    QVariant data(int role = Qt::UserRole + 1) const override;

    using QStandardItem::setText;
    // Sets the display text.
    void setText(const std::wstring& text);

    const std::wstring& getEditText() const { return m_editText; }
    void setEditText(const std::wstring& text) { m_editText = text; }

private:
    std::wstring m_editText;
};

// A cell of a modular standard-item model: it carries the object that its row stands for.
class ModularStandardItem : public StandardItem
{
public:
    // The object is not owned.
    explicit ModularStandardItem(const Identifiable* object);
    ~ModularStandardItem() override;

    // Uid::ModularStandardItem.
    int type() const override;

    const Identifiable* getObject() const { return m_object; }

    // Has the model's segment of the cell's column fill the cell again; nothing outside a model.
    // A model that is no modular standard-item model is a fatal cast error.
    virtual void refresh();

private:
    const Identifiable* m_object;
};

} // namespace kvo::ui::qt
