// kvo/base/multilevelset.h
#pragma once

#include <cstddef>
#include <set>
#include <vector>

namespace kvo::base {

// Ordered sets of elements, one per level (index 0 holds level 1), with the current row and the
// vertical scroll position of the view they were taken from.
template <typename T>
class MultiLevelSet
{
public:
    MultiLevelSet() = default;
    MultiLevelSet(int currentRow, int contentsY) : m_currentRow(currentRow), m_contentsY(contentsY) {}
    MultiLevelSet(const MultiLevelSet&) = default;
    MultiLevelSet& operator=(const MultiLevelSet&) = default;
    virtual ~MultiLevelSet() = default;

    std::size_t getLevelCount() const { return m_levels.size(); }
    // Grows to at least that many levels.
    void ensureLevels(std::size_t count)
    {
        if (m_levels.size() < count)
            m_levels.resize(count);
    }
    // Level 1 and up; the level must exist.
    std::set<T>& getLevel(std::size_t level) { return m_levels[level - 1]; }
    const std::set<T>& getLevel(std::size_t level) const { return m_levels[level - 1]; }
    // Whether the level exists and holds the element.
    bool contains(std::size_t level, const T& element) const
    {
        return level >= 1 && level <= m_levels.size() && m_levels[level - 1].count(element) != 0;
    }
    void add(std::size_t level, const T& element)
    {
        ensureLevels(level);
        m_levels[level - 1].insert(element);
    }
    void remove(std::size_t level, const T& element)
    {
        if (level >= 1 && level <= m_levels.size())
            m_levels[level - 1].erase(element);
    }
    // Adds every element of the other's levels that this set's level lacks.
    void merge(const MultiLevelSet& other)
    {
        ensureLevels(other.m_levels.size());
        for (std::size_t index = 0; index < other.m_levels.size(); ++index)
            m_levels[index].insert(other.m_levels[index].begin(), other.m_levels[index].end());
    }

    int getCurrentRow() const { return m_currentRow; }
    int getContentsY() const { return m_contentsY; }

private:
    std::vector<std::set<T>> m_levels;
    int m_currentRow = -1;
    int m_contentsY = 0;
};

} // namespace kvo::base
