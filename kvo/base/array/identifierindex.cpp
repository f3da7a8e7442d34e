// kvo/base/array/identifierindex.cpp
#include "kvo/base/array/identifierindex.h"

#include "kvo/base/array/arrayelement.h"

#include <functional>
#include <utility>

namespace kvo::base {

namespace {

// Finds elements by identifier in a table with linear probing. The probe in locate serves find,
// insert and erase alike and yields the slot of the first element with an identifier; m_more holds
// the later ones, keyed by that first element. Comparisons read the identifier from the element
// itself, so an element must stay alive while it is indexed.
std::size_t hashOf(std::wstring_view identifier)
{
    return std::hash<std::wstring_view>()(identifier);
}

} // namespace

std::size_t IdentifierIndex::locate(std::wstring_view identifier, std::size_t hash) const
{
    if (m_slots.empty())
        return npos;
    // The slot count is a power of two, so the mask wraps the probe around the table.
    const std::size_t mask = m_slots.size() - 1;
    // At most half the slots are used, so the probe meets an empty one.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (!slot.element) {
            // A removed slot must not end the probe, since the identifier may sit further along.
            if (!slot.isRemoved())
                return npos;
        } else if (slot.hash == hash && slot.element->getId() == identifier) {
            return i;
        }
    }
}

ArrayElement* IdentifierIndex::find(std::wstring_view identifier) const
{
    const std::size_t at = locate(identifier, hashOf(identifier));
    return at == npos ? nullptr : m_slots[at].element;
}

void IdentifierIndex::insert(ArrayElement* element)
{
    const std::wstring_view identifier = element->getId();
    const std::size_t hash = hashOf(identifier);
    const std::size_t at = locate(identifier, hash);
    if (at != npos) {
        m_more[m_slots[at].element].push_back(element);
        return;
    }
    // With 16 slots the ninth used slot triggers a rebuild. If 8 are live the table doubles to 32;
    // if only 3 are live it stays at 16 and just sheds its removed slots. An empty table gets 16.
    if ((m_used + 1) * 2 > m_slots.size())
        rebuild((m_live + 1) * 2 > m_slots.size() / 2 ? m_slots.size() * 2 : m_slots.size());
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].element)
        i = (i + 1) & mask;
    Slot& slot = m_slots[i];
    // A reused removed slot is already counted in m_used.
    if (!slot.isRemoved())
        ++m_used;
    slot.hash = hash;
    slot.element = element;
    ++m_live;
}

void IdentifierIndex::erase(ArrayElement* element)
{
    const std::size_t at = locate(element->getId(), hashOf(element->getId()));
    if (at == npos)
        return;
    Slot& slot = m_slots[at];
    const auto more = m_more.find(slot.element);
    if (slot.element == element) {
        if (more == m_more.end()) {
            slot.element = nullptr;
            slot.hash = 1;
            --m_live;
            return;
        }
        // The next one with the identifier becomes the first.
        std::vector<ArrayElement*> rest = std::move(more->second);
        m_more.erase(more);
        // The stored hash stays right because the identifier is the same. Erasing A from A, B, C
        // leaves B in the slot and C listed under B.
        slot.element = rest.front();
        rest.erase(rest.begin());
        if (!rest.empty())
            m_more.emplace(slot.element, std::move(rest));
        return;
    }
    if (more == m_more.end())
        return;
    std::vector<ArrayElement*>& rest = more->second;
    for (auto it = rest.begin(); it != rest.end(); ++it) {
        if (*it == element) {
            rest.erase(it);
            break;
        }
    }
    // An entry in m_more must never be empty, as promoting the next element takes its front
    // unchecked.
    if (rest.empty())
        m_more.erase(more);
}

void IdentifierIndex::clear()
{
    m_slots.clear();
    m_more.clear();
    m_live = 0;
    m_used = 0;
}

void IdentifierIndex::rebuild(std::size_t capacity)
{
    std::size_t size = 16;
    while (size < capacity)
        size *= 2;
    std::vector<Slot> slots(size);
    const std::size_t mask = size - 1;
    for (const Slot& slot : m_slots) {
        if (!slot.element)
            continue;
        // Stored hashes suffice here: identifiers in the slots are distinct, so nothing is
        // compared. m_more is keyed by element and stays valid when slots move.
        std::size_t i = slot.hash & mask;
        while (slots[i].element)
            i = (i + 1) & mask;
        slots[i].hash = slot.hash;
        slots[i].element = slot.element;
    }
    m_slots.swap(slots);
    m_used = m_live;
}

} // namespace kvo::base
