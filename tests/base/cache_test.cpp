/*
 * Checks a cache of limited capacity: which key leaves when it is full, which values it deletes,
 * what lookups answer and count, and which capacities it refuses. Deletions are seen through a
 * type whose destructor appends its name to a vector of the test, so that vector has to outlive
 * both the cache and the values.
 */
#include "kvo/base/cache.h"
#include "kvo/base/messages.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::base::Cache;

namespace {

// Counts its deletions, so that the test sees which values the cache deleted.
struct Tracked
{
    Tracked(std::vector<std::string>& deleted, std::string name) : deleted(deleted), name(std::move(name)) {}
    ~Tracked() { deleted.push_back(name); }
    std::vector<std::string>& deleted;
    std::string name;
};

} // namespace

TEST(Cache, EvictsTheLeastRecentlyUsedKey)
{
    // In "pApBpApC" the second A replaces the first, which is deleted, and makes A recent; C then
    // evicts B, giving the deletions "AB" and the held keys "AC".
    const struct {
        const char* steps;
        const char* held;      // keys held afterwards
        const char* deleted;   // owned values deleted by the steps, in order
        unsigned hits;
        unsigned misses;
    } cases[] = {
        // "p<key>" puts an owned value, "g<key>" looks the key up; capacity 2.
        {"pApBpC", "BC", "A", 0, 0},         // the oldest goes
        {"pApBgApC", "AC", "B", 1, 0},       // a lookup makes A recent, B goes
        {"pApBgBpC", "BC", "A", 1, 0},
        {"pApBpA", "AB", "A", 0, 0},         // a present key is replaced, nothing evicted
        {"pApBpApC", "AC", "AB", 0, 0},      // replacing made A recent
        {"pAgXgApB", "AB", "", 1, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> deleted;
        {
            Cache<char, Tracked> cache(2);
            const std::string steps = c.steps;
            // A step is two characters, so the bound i + 1 keeps the key access inside the string.
            for (size_t i = 0; i + 1 < steps.size(); i += 2) {
                const char key = steps[i + 1];
                if (steps[i] == 'p')
                    cache.put(key, new Tracked(deleted, std::string(1, key)), true);
                else
                    cache.get(key);
            }
            std::string held;
            // contains() leaves the hit and miss counters alone, so this scan does not disturb the
            // counts compared below. The keys come out in alphabetical order, not in order of use.
            for (char key = 'A'; key <= 'Z'; ++key)
                if (cache.contains(key))
                    held += key;
            EXPECT_EQ(held, c.held) << c.steps;
            std::string deletedKeys;
            for (const std::string& name : deleted)
                deletedKeys += name;
            EXPECT_EQ(deletedKeys, c.deleted) << c.steps;
            EXPECT_EQ(cache.getHitCount(), c.hits) << c.steps;
            EXPECT_EQ(cache.getMissCount(), c.misses) << c.steps;
            // Drops the names from evictions and replacements, so that after the block the vector
            // holds just what the cache's destructor deleted.
            deleted.clear();
        }
        // Destruction deletes every owned value still held.
        EXPECT_EQ(deleted.size(), std::string(c.held).size()) << c.steps;
    }
}

TEST(Cache, LookupAnswersTheValueAndKeepsIt)
{
    Cache<std::wstring, int> cache(3);
    int one = 1;
    int two = 2;
    cache.put(L"one", &one, false);
    cache.put(L"two", &two, false);
    EXPECT_EQ(cache.get(L"one"), &one);
    // A miss answers null and adds no entry, which is why the size below is still 2.
    EXPECT_EQ(cache.get(L"three"), nullptr);
    EXPECT_EQ(cache.get(L"one"), &one);
    EXPECT_EQ(cache.getSize(), 2u);
}

TEST(Cache, ValuesNotOwnedAreNeverDeleted)
{
    std::vector<std::string> deleted;
    Tracked a(deleted, "A");
    Tracked b(deleted, "B");
    {
        Cache<int, Tracked> cache(2);
        cache.put(1, &a, false);
        cache.put(1, &b, false);   // replaced, not deleted
        cache.put(2, &a, false);
        cache.put(3, &a, false);   // evicts 1, not deleted
    }
    // Has to run while a and b are alive, since their own destructors append to the vector too.
    EXPECT_TRUE(deleted.empty());
}

TEST(Cache, PuttingTheHeldValueAgainKeepsIt)
{
    std::vector<std::string> deleted;
    Cache<int, Tracked> cache(2);
    Tracked* value = new Tracked(deleted, "A");
    cache.put(1, value, true);
    // If the cache deleted the replaced value without comparing pointers, it would keep a dangling
    // one and the lookup below would read freed memory.
    cache.put(1, value, true);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(cache.get(1)->name, "A");
}

TEST(Cache, CapacityBelowTwoIsRefused)
{
    for (unsigned capacity : {0u, 1u}) {
        try {
            Cache<int, int> cache(capacity);
            ADD_FAILURE() << capacity;
        } catch (const kvo::Exception& e) {
            // Message and class are compared by address: the exception must refer to these very
            // objects.
            EXPECT_EQ(e.getMessage(), &kvo::base::msg::InvalidArgument) << capacity;
            EXPECT_EQ(e.getText(), L"Invalid argument.");
            EXPECT_EQ(e.getClass(), &kvo::base::CLS_Cache);
            EXPECT_STREQ(e.getFile(), "kvo/base/cache");
        }
    }
    // Two is the smallest capacity accepted.
    EXPECT_NO_THROW((Cache<int, int>(2)));
}
