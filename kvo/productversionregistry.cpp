/*
 * Keeps one process-wide copy of the registered table and answers the version queries from it.
 * Queries that find nothing return a reference to a static all-zero record, so callers get a valid
 * object before registration too.
 */
#include "kvo/productversionregistry.h"

#include "kvo/productversion.h"

namespace kvo {

namespace {

// Filled at start-up only, by the first caller if that is a static initialiser; read without
// a lock afterwards.
ProductVersionTable& registered()
{
    static ProductVersionTable table;
    return table;
}

constexpr int16_t MainProductId = 2;

} // namespace

void registerProductVersionTable(const ProductVersionTable& table)
{
    // Copies the pointers, not the entries, and replaces an earlier registration as a whole.
    registered() = table;
}

const ProductVersion& getEmptyProductVersion()
{
    static const ProductVersion empty(0, VersionNumber(), 0, 0, 0, 0);
    return empty;
}

const ProductVersion& getApplicationProductVersion()
{
    if (const ProductVersion* own = registered().applicationProductVersion)
        return *own;
    // This is a different object from the one getEmptyProductVersion() returns, so their addresses
    // differ.
    static const ProductVersion none(0, VersionNumber(), 0, 0, 0, 0);
    return none;
}

bool isMainProductApplication()
{
    return getApplicationProductVersion().getProductId() == MainProductId;
}

const ProductVersion& findProductVersion(int16_t productId)
{
    const ProductVersionTable& table = registered();
    // The first entry with the id wins. A count of 0 keeps the null entries pointer of an
    // unregistered table from being read.
    for (std::size_t i = 0; i < table.count; ++i) {
        const ProductVersion& entry = *table.entries[i];
        if (entry.getProductId() == productId)
            return entry;
    }
    return getEmptyProductVersion();
}

void completeLegacyProductVersion(ProductVersion& productVersion)
{
    if (const auto complete = registered().completeLegacyProductVersion)
        complete(productVersion);
}

} // namespace kvo
