// kvo/base/cache.h
#pragma once

#include <map>

namespace kvo::base {

// Raises "Invalid argument." for a cache capacity below 2.
[[noreturn]] void throwInvalidCacheCapacity();

// A bounded map that forgets the least recently used entry when a new one would not fit. It keeps
// pointers to values and deletes those it owns. Not locked: each user guards its own cache.
template <typename Key, typename Value>
class Cache
{
public:
    // At least 2 entries.
    explicit Cache(unsigned capacity) : m_capacity(capacity)
    {
        if (capacity < 2)
            throwInvalidCacheCapacity();
    }
    ~Cache()
    {
        while (m_leastRecent)
            removeNode(m_leastRecent);
    }
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // The value under the key, which becomes the most recent; null (a miss) when there is none.
    // The cache keeps the value.
    Value* get(const Key& key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end()) {
            ++m_missCount;
            return nullptr;
        }
        ++m_hitCount;
        Node* node = found->second;
        unlink(node);
        linkAsMostRecent(node);
        return node->value;
    }

    // Puts the value under the key as the most recent entry. A present key gets the new value
    // (its old value deleted when owned); otherwise, when the cache is full, the least recent
    // entry goes first.
    void put(const Key& key, Value* value, bool owned)
    {
        const auto found = m_index.find(key);
        if (found != m_index.end()) {
            Node* node = found->second;
            if (node->owned && node->value != value)
                delete node->value;
            node->value = value;
            node->owned = owned;
            unlink(node);
            linkAsMostRecent(node);
            return;
        }
        if (m_index.size() >= m_capacity)
            removeNode(m_leastRecent);
        Node* node = new Node{nullptr, nullptr, key, value, owned};
        try {
            m_index.emplace(key, node);
        } catch (...) {
            delete node;
            throw;
        }
        linkAsMostRecent(node);
    }

    // Whether the key is held; neither counted nor a use.
    bool contains(const Key& key) const { return m_index.count(key) != 0; }
    unsigned getSize() const { return unsigned(m_index.size()); }
    unsigned getCapacity() const { return m_capacity; }
    unsigned getHitCount() const { return m_hitCount; }
    unsigned getMissCount() const { return m_missCount; }

private:
    struct Node
    {
        Node* moreRecent;
        Node* lessRecent;
        Key key;
        Value* value;
        bool owned;
    };

    void unlink(Node* node)
    {
        if (node->moreRecent)
            node->moreRecent->lessRecent = node->lessRecent;
        else
            m_mostRecent = node->lessRecent;
        if (node->lessRecent)
            node->lessRecent->moreRecent = node->moreRecent;
        else
            m_leastRecent = node->moreRecent;
        node->moreRecent = nullptr;
        node->lessRecent = nullptr;
    }

    void linkAsMostRecent(Node* node)
    {
        node->lessRecent = m_mostRecent;
        node->moreRecent = nullptr;
        if (m_mostRecent)
            m_mostRecent->moreRecent = node;
        m_mostRecent = node;
        if (!m_leastRecent)
            m_leastRecent = node;
    }

    void removeNode(Node* node)
    {
        unlink(node);
        m_index.erase(node->key);
        if (node->owned)
            delete node->value;
        delete node;
    }

    Node* m_mostRecent = nullptr;
    Node* m_leastRecent = nullptr;
    std::map<Key, Node*> m_index;
    unsigned m_hitCount = 0;
    unsigned m_missCount = 0;
    unsigned m_capacity;
};

} // namespace kvo::base
