// kvo/ui/qt/itemviews/modularstandarditemsegment.h
#pragma once

#include <QIcon>
#include <QObject>

#include <string>

#include "kvo/identifiable.h"
#include "kvo/ui/readonly.h"

namespace kvo::ui::qt {

class ModularStandardItem;

// One column of a modular standard-item model: its header text and icon, its width, its
// read-only state, and the making and filling of its cells for a row object. Its meta-cast
// answers "ReadOnly" with its read-only part.
class ModularStandardItemSegment : public QObject, public ReadOnly, public NonCopyable
{
    Q_OBJECT

public:
    // A width below 1 lets the column stretch in a view in fixed-column mode.
    ModularStandardItemSegment(QObject* parent, const std::wstring& name, const QIcon& icon, int width);
    ~ModularStandardItemSegment() override;

    // The header text before translation.
    const std::wstring& getName() const { return m_name; }
    // Null when the header shows no icon.
    const QIcon& getIcon() const { return m_icon; }
    int getWidth() const { return m_width; }

    // A new cell of this column for the row object; the model inserts it, then has it filled.
    virtual ModularStandardItem* createItem(const Identifiable* object);
    // Fills a cell from its row object; nothing here.
    virtual void updateItem(ModularStandardItem* item);

private:
    std::wstring m_name;
    QIcon m_icon;
    int m_width;
};

} // namespace kvo::ui::qt
