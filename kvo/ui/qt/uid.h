// kvo/ui/qt/uid.h
#pragma once

#include <cstdint>

namespace kvo::ui::qt {

// Class uids of the widget layer: library number 10 in the high 16 bits.
struct Uid
{
    // Shifting 0xA0007 right by 16 gives 10; the low 16 bits, 7, tell this class from the others
    // of the library.
    static constexpr uint32_t LineEdit = 0xA0007;
    static constexpr uint32_t Qt3ListView = 0xA0009;
    static constexpr uint32_t Qt3ListViewItem = 0xA0019;
    // The entries are not sorted by number, so compare a new uid with the whole list before adding
    // it.
    static constexpr uint32_t ListBox = 0xA0008;
    static constexpr uint32_t Qt3CheckListItem = 0xA001A;
    static constexpr uint32_t Qt3ComboBox = 0xA001F;
    static constexpr uint32_t Table = 0xA000C;
    static constexpr uint32_t Frame = 0xA001B;
    static constexpr uint32_t TextEdit = 0xA001C;
    static constexpr uint32_t ActionController = 0xA0022;
    static constexpr uint32_t ClipboardActionController = 0xA0023;
    static constexpr uint32_t TreeView = 0xA001E;
    static constexpr uint32_t StandardItemTreeView = 0xA002C;
    static constexpr uint32_t Splitter = 0xA000B;
    static constexpr uint32_t TabWidget = 0xA000F;
    static constexpr uint32_t TabLocationWidget = 0xA0016;
    // Item types (QStandardItem::type) of the standard-item cells.
    static constexpr uint32_t StandardItem = 0xA0026;
    // Both item values lie far above QStandardItem::UserType, 1000, below which Qt keeps the types
    // for itself: 0xA0027 is 655399.
    static constexpr uint32_t ModularStandardItem = 0xA0027;
    static constexpr uint32_t Dialog = 0xA0002;
    static constexpr uint32_t KvoDialog = 0xA0017;
};

} // namespace kvo::ui::qt
