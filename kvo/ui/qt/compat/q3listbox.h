// kvo/ui/qt/compat/q3listbox.h
#pragma once

#include <QListWidget>
#include <QStringList>

class QPainter;

namespace kvo::ui::qt {

class Q3ListBox;

// The Qt 3 list box item over a list-widget item: rtti() is the item type; an item may paint
// itself and give its own size.
class Q3ListBoxItem : public QListWidgetItem
{
public:
    // Appended after the given item, at the end when it is null.
    Q3ListBoxItem(Q3ListBox* listBox, Q3ListBoxItem* after, int rtti = 0);
    ~Q3ListBoxItem() override;

    int rtti() const { return type(); }
    virtual QString text() const { return QListWidgetItem::text(); }
    virtual int height(const Q3ListBox* listBox) const;
    virtual int width(const Q3ListBox* listBox) const;

    Q3ListBox* listBox() const;
    void setSelectable(bool selectable);
    bool isSelectable() const;
    // The list box draws no highlight over an item that paints its own.
    void setCustomHighlighting(bool custom) { m_customHighlighting = custom; }
    bool customHighlighting() const { return m_customHighlighting; }

protected:
    friend class Q3ListBoxDelegate;
    // The painter's origin is the item's top left corner.
    virtual void paint(QPainter* painter);

private:
    bool m_customHighlighting = false;
};

// An item that shows a text.
class Q3ListBoxText : public Q3ListBoxItem
{
public:
    Q3ListBoxText(Q3ListBox* listBox, const QString& text, Q3ListBoxItem* after = nullptr, int rtti = 1);
};

// The Qt 3 list box over a list widget: items by index, the top item, the widest item.
class Q3ListBox : public QListWidget
{
    Q_OBJECT

public:
    Q3ListBox(QWidget* parent, const char* name, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Q3ListBox() override;

    // At index, at the end for a negative one.
    void insertStringList(const QStringList& texts, int index = -1);
    Q3ListBoxItem* item(int index) const;
    int index(const Q3ListBoxItem* item) const;
    // -1 without items.
    int topItem() const;
    void setTopItem(int index);
    // -1 without a current item.
    int currentItem() const { return currentRow(); }
    void setCurrentItem(int index);
    int maxItemWidth() const;
    int contentsWidth() const;

private:
    mutable bool m_measuring = false;
};

} // namespace kvo::ui::qt
