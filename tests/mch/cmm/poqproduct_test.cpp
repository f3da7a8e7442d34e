/*
 * Checks that the product names, the mounting position names and the product catalogue agree with
 * one another. The number of a product is the link: the name functions turn it into text and back,
 * and the catalogue finds the record with the article number for it. The tests walk through the
 * catalogue's numbers and compare each record with what the name functions, the clearance lookup
 * and the legacy codes give. The corrections of pair texts are checked against the same names, so
 * a changed article number has to fit in each of these places.
 */
#include "kvo/mch/cmm/poqmountingposition.h"
#include "kvo/mch/cmm/poqproduct.h"
#include "kvo/mch/cmm/poqproductcatalogue.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace kvo::mch::cmm;

TEST(PoqProduct, NamesTheSpecialValuesAndTheCatalogue)
{
    // These three values have names but lie outside the catalogue's numbers, so the loop over the
    // catalogue below does not reach them. The internal name has to lead back to the number, while
    // the display name may contain a space.
    const struct
    {
        int value;
        const wchar_t* internalName;
        const wchar_t* displayName;
    } named[] = {
        {0, L"Custom", L"Custom"},
        {9998, L"NotUsed", L"Not Used"},
        {9999, L"MachineDefault", L"Machine Default"},
    };
    for (const auto& n : named) {
        EXPECT_EQ(PoqProduct::toInternalWString(n.value), n.internalName);
        EXPECT_EQ(PoqProduct::toDisplayWString(n.value), n.displayName);
        EXPECT_EQ(PoqProduct::fromInternalWString(n.internalName), n.value);
    }
    for (int value = 1; value <= PoqProductCatalogue::ProductCount; ++value) {
        const PoqCatalogueProduct* product = PoqProductCatalogue::findProduct(value);
        // An ASSERT, because the lines below dereference the product; a failing EXPECT would carry
        // on with a null pointer.
        ASSERT_NE(product, nullptr) << value;
        EXPECT_EQ(product->product, value);
        EXPECT_EQ(PoqProduct::toInternalWString(value), product->articleNumber);
        // The display text is the character U+E000 followed by the dotted form, while the internal
        // text is the bare article number.
        EXPECT_EQ(PoqProduct::toDisplayWString(value), std::wstring(L"\uE000") + product->dottedForm);
        EXPECT_EQ(PoqProduct::fromInternalWString(product->articleNumber), value);
    }
    EXPECT_EQ(PoqProductCatalogue::findProduct(0), nullptr);
    // 0 has a name but no catalogue record; 16 has neither, so the name function throws for it.
    EXPECT_EQ(PoqProductCatalogue::findProduct(16), nullptr);
    EXPECT_THROW(PoqProduct::toInternalWString(16), kvo::Exception);
    // The case of the letters counts: "Custom" is a name, "custom" is not.
    EXPECT_THROW(PoqProduct::fromInternalWString(L"custom"), kvo::Exception);
}

TEST(PoqMountingPosition, NamesTheFourPositions)
{
    const wchar_t* internalNames[] = {L"LeftFront", L"RightFront", L"RightBack", L"LeftBack"};
    const wchar_t* displayNames[] = {L"Left, Front", L"Right, Front", L"Right, Back", L"Left, Back"};
    // The position number is the index into both arrays, so their order is the numbering: 2 is
    // "RightBack" and 3 is "LeftBack".
    for (int value = 0; value < 4; ++value) {
        EXPECT_EQ(PoqMountingPosition::toInternalWString(value), internalNames[value]);
        EXPECT_EQ(PoqMountingPosition::toDisplayWString(value), displayNames[value]);
        EXPECT_EQ(PoqMountingPosition::fromInternalWString(internalNames[value]), value);
    }
    EXPECT_THROW(PoqMountingPosition::toInternalWString(4), kvo::Exception);
}

TEST(PoqProductCatalogue, LegacyCodesGiveTheirTexts)
{
    const struct
    {
        int code;
        std::wstring text;
    } cases[] = {
        {1, PoqProductCatalogue::findProduct(1)->articleNumber},
        {9, PoqProductCatalogue::findProduct(9)->articleNumber},
        {11, PoqProductCatalogue::findProduct(11)->articleNumber},
        {12, L"Custom"},   // products 12 to 15 never had a code
        {0, L"Custom"},
        {-1, L"Custom"},
        {9997, L"Custom"},
        {9998, L"NotUsed"},
        {9999, L"MachineDefault"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PoqProductCatalogue::getTextOfLegacyCode(c.code), c.text) << c.code;
    // Codes 1 to 11 name eleven different products, two of them pairs.
    std::set<std::wstring> texts;
    // A pair is recognised by the "+" between its two article numbers.
    int pairs = 0;
    for (int code = 1; code <= PoqProductCatalogue::LegacyCodeCount; ++code) {
        const std::wstring text = PoqProductCatalogue::getTextOfLegacyCode(code);
        texts.insert(text);
        pairs += text.find(L'+') != std::wstring::npos ? 1 : 0;
    }
    // The set drops duplicates, so two codes that gave the same text would bring the size below
    // 11.
    EXPECT_EQ(texts.size(), 11u);
    EXPECT_EQ(pairs, 2);
}

TEST(PoqProductCatalogue, FourProductsNeedTheExtraClearance)
{
    int singles = 0;
    int pairs = 0;
    for (int value = 1; value <= PoqProductCatalogue::ProductCount; ++value) {
        const PoqCatalogueProduct* product = PoqProductCatalogue::findProduct(value);
        EXPECT_EQ(PoqProductCatalogue::needsExtraClearance(product->articleNumber), product->needsExtraClearance);
        // The conditional chooses one of the two counters itself, not its value, and the increment
        // then changes that counter.
        if (product->needsExtraClearance)
            ++(std::wstring(product->articleNumber).find(L'+') == std::wstring::npos ? singles : pairs);
    }
    EXPECT_EQ(singles, 2);
    EXPECT_EQ(pairs, 2);
    // Exact comparison only.
    const std::wstring needing = PoqProductCatalogue::findProduct(7)->articleNumber;
    // Without this the next check would prove nothing, as a text that needs no clearance would
    // also give false with a space added.
    ASSERT_TRUE(PoqProductCatalogue::needsExtraClearance(needing));
    EXPECT_FALSE(PoqProductCatalogue::needsExtraClearance(needing + L" "));
    EXPECT_FALSE(PoqProductCatalogue::needsExtraClearance(L"Custom"));
}

TEST(PoqProductCatalogue, FourWrongPairTextsAreCorrected)
{
    const PoqPairCorrection* corrections = PoqProductCatalogue::getPairCorrections();
    for (int i = 0; i < PoqProductCatalogue::PairCorrectionCount; ++i) {
        const std::wstring written = corrections[i].written;
        const std::wstring corrected = PoqProductCatalogue::correctPairText(written);
        EXPECT_EQ(corrected, corrections[i].corrected);
        EXPECT_NE(corrected, written);
        // The correction is a pair of the catalogue, the wrong text is none; only the first number differs.
        EXPECT_NO_THROW(PoqProduct::fromInternalWString(corrected)) << corrected;
        EXPECT_THROW(PoqProduct::fromInternalWString(written), kvo::Exception) << written;
        // Compares both texts from the "+" to the end. A text without "+" would make substr throw,
        // so each table entry has to be a pair.
        EXPECT_EQ(written.substr(written.find(L'+')), corrected.substr(corrected.find(L'+')));
        // Correcting a corrected text changes nothing, so the correction may run more than once on
        // the same text.
        EXPECT_EQ(PoqProductCatalogue::correctPairText(corrected), corrected);
    }
    // Texts that are not in the table come back as they are, special names and the empty text
    // included.
    for (const wchar_t* kept : {L"Custom", L"NotUsed", L"900101", L""})
        EXPECT_EQ(PoqProductCatalogue::correctPairText(kept), kept);
}
