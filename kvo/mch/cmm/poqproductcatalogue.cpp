// kvo/mch/cmm/poqproductcatalogue.cpp
#include "kvo/mch/cmm/poqproductcatalogue.h"

#include "kvo/mch/cmm/poqproduct.h"

namespace kvo::mch::cmm {

namespace {

// Placeholder data: see the header.
const PoqCatalogueProduct products[PoqProductCatalogue::ProductCount] = {
    {1, L"900101", L"900.101", 1, false},
    {2, L"900102", L"900.102", 2, false},
    {3, L"900103", L"900.103", 3, false},
    {4, L"900104", L"900.104", 4, false},
    {5, L"900105", L"900.105", 5, false},
    {6, L"900106", L"900.106", 6, false},
    {7, L"900107", L"900.107", 7, true},
    {8, L"900108", L"900.108", 8, true},
    {9, L"900109+900110", L"900.109+900.110", 9, true},
    {10, L"900111", L"900.111", 10, false},
    {11, L"900112+900113", L"900.112+900.113", 11, true},
    {12, L"900114+900115", L"900.114+900.115", 0, false},
    {13, L"900116+900117", L"900.116+900.117", 0, false},
    {14, L"900118+900119", L"900.118+900.119", 0, false},
    {15, L"900120+900121", L"900.120+900.121", 0, false},
};

// The corrected texts must equal the article numbers of products 12 to 15 character for character,
// so that a corrected text matches its catalogue entry again.
const PoqPairCorrection pairCorrections[PoqProductCatalogue::PairCorrectionCount] = {
    {L"900141+900115", L"900114+900115"},
    {L"900161+900117", L"900116+900117"},
    {L"900181+900119", L"900118+900119"},
    {L"900210+900121", L"900120+900121"},
};

} // namespace

const PoqCatalogueProduct* PoqProductCatalogue::getProducts()
{
    return products;
}

const PoqPairCorrection* PoqProductCatalogue::getPairCorrections()
{
    return pairCorrections;
}

const PoqCatalogueProduct* PoqProductCatalogue::findProduct(int product)
{
    // Value 15 is at index 14. The check also turns away Custom (0), NotUsed (9998) and
    // MachineDefault (9999), which are valid PoqProduct values but have no entry here.
    if (product < 1 || product > ProductCount)
        return nullptr;
    return &products[product - 1];
}

std::wstring PoqProductCatalogue::getTextOfLegacyCode(int code)
{
    // Products 12 to 15 have the legacy code 0. Without the test for 0, a code of 0 would match
    // product 12 and return its pair text instead of "Custom".
    for (const PoqCatalogueProduct& entry : products)
        if (entry.legacyCode != 0 && entry.legacyCode == code)
            return entry.articleNumber;
    // The special codes are the values of their products.
    if (code == PoqProduct::NotUsed || code == PoqProduct::MachineDefault)
        return PoqProduct::toInternalWString(code);
    // Code 12 ends here as well: product 12 exists, but no entry has 12 as its legacy code.
    return PoqProduct::toInternalWString(PoqProduct::Custom);
}

bool PoqProductCatalogue::needsExtraClearance(const std::wstring& productText)
{
    // A pair has to be given whole: "900109+900110" matches product 9, while "900109" alone
    // matches nothing.
    for (const PoqCatalogueProduct& entry : products)
        if (entry.needsExtraClearance && productText == entry.articleNumber)
            return true;
    return false;
}

std::wstring PoqProductCatalogue::correctPairText(const std::wstring& productText)
{
    // No corrected text is itself listed as a wrong one, so a second call changes nothing more.
    for (const PoqPairCorrection& correction : pairCorrections)
        if (productText == correction.written)
            return correction.corrected;
    return productText;
}

} // namespace kvo::mch::cmm
