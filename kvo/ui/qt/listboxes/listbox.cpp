/*
 * Adapts the list box to wide strings and saves its scroll position and current row to an Array,
 * from which they can be restored. Saving and restoring use the same two keys, and the fallbacks
 * come from the live widget, so an empty array changes nothing.
 */
#include "kvo/ui/qt/listboxes/listbox.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

namespace {

constexpr const wchar_t* KeyTopItem = L"topItem";
constexpr const wchar_t* KeyCurrentItem = L"currentItem";

} // namespace

ListBox::ListBox(QWidget* parent, const char* name, Qt::WindowFlags flags) : Q3ListBox(parent, name, flags) {}

ListBox::~ListBox() = default;

uint32_t ListBox::getUid() const
{
    return Uid::ListBox;
}

bool ListBox::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ListBox;
}

std::wstring ListBox::getClassName() const
{
    return L"ListBox";
}

void ListBox::insertStringList(const std::list<std::wstring>& texts, int index)
{
    Q3ListBox::insertStringList(toQStringList(texts), index);
}

void ListBox::fillArray(kvo::base::Array& array)
{
    // Old entries are removed first, so an array that is filled again holds fresh values.
    for (const wchar_t* key : {KeyTopItem, KeyCurrentItem})
        if (array.contains(key))
            array.remove(key, kvo::Iid::none());
    array.addInt(KeyTopItem, topItem(), kvo::Iid::none());
    array.addInt(KeyCurrentItem, currentItem(), kvo::Iid::none());
}

void ListBox::fromArray(const kvo::base::Array& constArray, bool)
{
    // The getters take the Array's lock; it is not changed.
    auto& array = const_cast<kvo::base::Array&>(constArray);
    const int current = array.getInt(KeyCurrentItem, currentItem());
    if (current >= 0)
        setCurrentItem(current);
    // The top row comes last, so a stored scroll position wins over whatever scrolling the change
    // of current row caused.
    const int top = array.getInt(KeyTopItem, topItem());
    if (top >= 0)
        setTopItem(top);
}

} // namespace kvo::ui::qt
