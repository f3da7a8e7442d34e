// kvo/mch/cmm/poqproductcatalogue.h
#pragma once

#include <cstddef>
#include <string>

namespace kvo::mch::cmm {

// One position-offset qualifier product of the machine maker's catalogue.
struct PoqCatalogueProduct
{
    // Its PoqProduct value, 1 to 15.
    int product;
    // Its internal name: the article number, two joined by "+" for a pair.
    const wchar_t* articleNumber;
    // The same numbers in the maker's dotted form, shown untranslated.
    const wchar_t* dottedForm;
    // Its product code in data before 1.6.2.65 (1 to 11), 0 for a product that never had one.
    int legacyCode;
    // Whether the qualifier needs the extra clearance height.
    bool needsExtraClearance;
};

// A pair text that earlier versions wrote with a wrong first article number.
struct PoqPairCorrection
{
    const wchar_t* written;
    const wchar_t* corrected;
};

// PLACEHOLDER CATALOGUE. The maker's list of qualifier products is not available to this
// project: the article numbers below are made up, in the maker's form, and only the structure
// is real (fifteen products, of which codes 1 to 11 existed before 1.6.2.65 with two pairs among
// them; four products, two single and two pairs, that need the extra clearance; four pair texts
// that were written wrongly and are corrected). Stored files of real installations cannot be
// checked against it: their product texts are carried over as they are.
struct PoqProductCatalogue
{
    static constexpr int ProductCount = 15;
    static constexpr int LegacyCodeCount = 11;
    static constexpr int PairCorrectionCount = 4;
    // The extra clearance height, in the default unit of Length, of the products that need it.
    static constexpr double ExtraClearanceHeight = 80.0;

    // The products in value order, 1 to 15.
    static const PoqCatalogueProduct* getProducts();
    static const PoqPairCorrection* getPairCorrections();

    // The product of a value, null for any value outside 1 to 15.
    static const PoqCatalogueProduct* findProduct(int product);

    // The stored product text of a product code of data before 1.6.2.65: the article number of
    // codes 1 to 11, "NotUsed" for 9998, "MachineDefault" for 9999 and "Custom" for any other.
    static std::wstring getTextOfLegacyCode(int code);
    // True exactly when the text is the article number of a product that needs the extra
    // clearance; the comparison is exact.
    static bool needsExtraClearance(const std::wstring& productText);
    // The corrected text of a wrongly written pair text; any other text comes back unchanged.
    static std::wstring correctPairText(const std::wstring& productText);
};

} // namespace kvo::mch::cmm
