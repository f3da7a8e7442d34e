// kvo/productversionregistry.h
//
// The maker's products and their versions, as the framework asks for them. The framework
// declares the queries; the application program registers its product-version table, its own
// product version and its rules for old versions at start-up, before any query. Without a
// registration the application's product version is empty and every lookup finds nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kvo/autopointer.h"

namespace kvo {

class ProductVersion;

struct ProductVersionTable
{
    // The entries in table order; the table and its entries live until the process ends.
    const AutoPointer<ProductVersion>* entries = nullptr;
    std::size_t count = 0;
    // The running program's product version; null keeps the empty one.
    const ProductVersion* applicationProductVersion = nullptr;
    // Completes a product version read from an old manifest; null leaves it as it is.
    void (*completeLegacyProductVersion)(ProductVersion& productVersion) = nullptr;
};

void registerProductVersionTable(const ProductVersionTable& table);

const ProductVersion& getApplicationProductVersion();
// True when the running program is the main product (product id 2).
bool isMainProductApplication();
// The entry of that product id, else the empty product version. An empty slot is a fatal error.
const ProductVersion& findProductVersion(int16_t productId);
// The all-zero record that lookups return when they find nothing; compare addresses with it.
const ProductVersion& getEmptyProductVersion();
// Fills in the phase, release state and years of a version read from an old manifest.
void completeLegacyProductVersion(ProductVersion& productVersion);

} // namespace kvo
