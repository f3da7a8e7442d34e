// kvo/base/arraydependencylist.cpp
#include "kvo/base/arraydependencylist.h"

#include "kvo/base/array.h"
#include "kvo/base/arrayvalue.h"
#include "kvo/base/messages.h"
#include "kvo/base/temporaryvalue.h"
#include "kvo/exception.h"
#include "kvo/iid.h"

namespace kvo::base {

// The item is filled from a shared Array, so the list and its caller see the same object; the
// array must not be null.
void ArrayDependencyList::addItem(uint32_t address, int kind, const SmartItem<Array>& array, uint32_t uid,
                                  uint32_t ownerAddress)
{
    array->setStorableUid(uid);
    Item& item = m_items[address];
    item.kind = kind;
    item.array = array;
    item.uid = uid;
    item.ownerAddress = ownerAddress;
}

void ArrayDependencyList::addLink(uint32_t ownerAddress, uint32_t elementIndex, uint32_t targetAddress)
{
    m_links.push_back({ownerAddress, elementIndex, targetAddress});
}

SmartItem<Array> ArrayDependencyList::assemble()
{
    // Links name both ends by address and are resolved only here, so an item may be added after
    // the links that mention it.
    for (const Link& link : m_links) {
        const auto owner = m_items.find(link.ownerAddress);
        const auto target = m_items.find(link.targetAddress);
        if (owner == m_items.end() || target == m_items.end())
            throw makeException(msg::ItemNotFound, {static_cast<uint32_t>(link.targetAddress)},
                                KVO_HERE(FNC_produce, CLS_ArrayDependencyList));
        Array& holder = *owner->second.array;
        // The index comes from the link, so it is checked before the element is read or replaced.
        holder.checkIndex(link.elementIndex, FNC_produce);
        const ValueType* placeholder = holder.getValue(link.elementIndex);
        const int flags = placeholder ? placeholder->getFlags() : 4;
        // The new value keeps the placeholder's flags, or 4 without one, and shares the target's
        // Array: two links to one address end in the same object.
        holder.setValue(link.elementIndex, new ArrayValue(target->second.array, flags), nullptr, kvo::Iid::none());
    }
    return m_root;
}

// Each call runs the links again on the same Arrays, so the results are not independent copies.
SmartItem<Array> ArrayProducer::produce()
{
    return m_list->assemble();
}

} // namespace kvo::base
