#include "kvo/productversionregistry.h"

#include "kvo/productversion.h"

namespace kvo {

namespace {

// Filled at start-up only; read without a lock afterwards.
ProductVersionTable g_table;

constexpr int16_t MainProductId = 2;

} // namespace

void registerProductVersionTable(const ProductVersionTable& table)
{
    g_table = table;
}

const ProductVersion& getEmptyProductVersion()
{
    static const ProductVersion empty(0, VersionNumber(), 0, 0, 0, 0);
    return empty;
}

const ProductVersion& getApplicationProductVersion()
{
    if (g_table.applicationProductVersion)
        return *g_table.applicationProductVersion;
    static const ProductVersion none(0, VersionNumber(), 0, 0, 0, 0);
    return none;
}

bool isMainProductApplication()
{
    return getApplicationProductVersion().getProductId() == MainProductId;
}

const ProductVersion& findProductVersion(int16_t productId)
{
    for (std::size_t i = 0; i < g_table.count; ++i) {
        const ProductVersion& entry = *g_table.entries[i];
        if (entry.getProductId() == productId)
            return entry;
    }
    return getEmptyProductVersion();
}

void completeLegacyProductVersion(ProductVersion& productVersion)
{
    if (g_table.completeLegacyProductVersion)
        g_table.completeLegacyProductVersion(productVersion);
}

} // namespace kvo
