// kvo/base/array/identifierindex.h
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvo::base {

class ArrayElement;

// The elements of an Array that carry an identifier, found by it. Open addressing over the
// elements' own identifiers: an element costs one slot and no allocation of its own. Equal
// identifiers (when the Array does not check them) keep their order; the first one is found.
// Its slots grow with the elements inserted, never ahead of them.
// An element's identifier must leave the index before it changes.
class IdentifierIndex
{
public:
    ArrayElement* find(std::wstring_view identifier) const;
    // After the elements with the same identifier.
    void insert(ArrayElement* element);
    // Nothing happens for an element that is not in the index.
    void erase(ArrayElement* element);
    void clear();

private:
    // Empty: no element, hash 0; removed: no element, hash 1.
    struct Slot
    {
        std::size_t hash = 0;
        ArrayElement* element = nullptr;

        bool isRemoved() const { return !element && hash == 1; }
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t locate(std::wstring_view identifier, std::size_t hash) const;
    void rebuild(std::size_t capacity);

    std::vector<Slot> m_slots;
    std::size_t m_live = 0;
    std::size_t m_used = 0;   // live and removed slots
    // The later elements with the identifier of a first one, by the first one.
    std::unordered_map<const ArrayElement*, std::vector<ArrayElement*>> m_more;
};

} // namespace kvo::base
