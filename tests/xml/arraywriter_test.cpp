/*
 * Builds small Array trees and compares the XML written for them with the exact text expected,
 * down to line ends and indentation. The fixture registers fixed data versions before each test,
 * because the writer puts them into the data tag and the expected texts contain them. Objects are
 * numbered from 1 at the root, and these numbers are how arrays and references point to each other
 * in the document. Two tests at the end check that the writer refuses a tree it cannot describe.
 */
#include <gtest/gtest.h>

#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/multidoublevalue.h"
#include "kvo/base/values/multiindex.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/iid.h"
#include "kvo/util/arrayxml.h"
#include "kvo/versionlines.h"
#include "kvo/xml/arraywriter.h"
#include "tests/xml/xmltesthelpers.h"

using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::base::StreamBase;

namespace {

// Has no byte order mark, because the text helper below strips it; the test that compares raw
// bytes puts it in front itself.
const std::wstring prologue = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<!-- Unknown, 0.0.0 -->\r\n";

// The version starts out empty and is filled in by the writer; a caller that wants to check it
// passes a pointer.
std::string writeDocument(const SmartItem<Array>& root, VersionNumber* written = nullptr)
{
    SmartItem<MemoryStream> stream(new MemoryStream(1 << 20));
    VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<StreamBase>(stream), root);
    if (written)
        *written = version;
    return xmltest::bytesOf(*stream);
}

std::wstring documentText(const SmartItem<Array>& root)
{
    std::string bytes = writeDocument(root);
    // Skips the two bytes of the byte order mark. This relies on every document starting with one,
    // as the byte-for-byte test checks.
    return kvo::base::fromUtf16Le(bytes.data() + 2, bytes.size() - 2);
}

void add(Array& array, kvo::base::ValueType* value, const wchar_t* identifier = nullptr)
{
    const std::wstring id = identifier ? identifier : L"";
    array.addElement(value, identifier ? &id : nullptr, kvo::Iid::none());
}

// The program's data versions, which the writer puts into every document.
class ArrayWriter : public ::testing::Test
{
protected:
    // The first data version appears as the ver attribute and the current one as scd, so "0.81.0"
    // and "1.7.1-13" in the expected texts come from here. The tables are registered outside the
    // fixture object, which is why the teardown replaces them with empty ones for whatever test
    // runs next.
    void SetUp() override
    {
        kvo::VersionLineTables tables;
        tables.currentDataVersion = VersionNumber(1, 7, 1, 13);
        tables.firstDataVersion = VersionNumber(0, 81, 0, 0);
        kvo::registerVersionLineTables(tables);
    }
    void TearDown() override { kvo::registerVersionLineTables(kvo::VersionLineTables()); }
};

} // namespace

TEST_F(ArrayWriter, EmptyRootIsWrittenByteForByte)
{
    VersionNumber version;
    const std::string bytes = writeDocument(SmartItem<Array>(new Array()), &version);
    // The explicit length makes the mark exactly two bytes. The fourth version number is written
    // after a dash just when it is not 0: 0.81.0 has none, while 1.7.1-13 shows it.
    const std::string expected = std::string("\xFF\xFE", 2) +
        xmltest::utf16(prologue + L"<data ver=\"0.81.0\" scd=\"1.7.1-13\" root=\"1\">\r\n <arr addr=\"1\" size=\"0\"/>\r\n</data>");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(version, VersionNumber(0, 81, 0, 0));
    EXPECT_EQ(xmltest::xmllintComplaint(bytes), "");
}

TEST_F(ArrayWriter, SharedArrayIsDefinedOnceWithItsOwner)
{
    SmartItem<Array> root(new Array());
    SmartItem<Array> shared(new Array());
    add(*shared, new kvo::base::Double(2.5));
    add(*root, new kvo::base::ArrayValue(shared), L"first");
    add(*root, new kvo::base::ArrayValue(shared));
    // Both elements carry the number 2 and the shared array is defined once, after the root
    // instead of inside it. Its bwp attribute is the address of the array that holds it, and the
    // root has none. The second element was added without an identifier, so it has no id tag.
    EXPECT_EQ(documentText(root),
              prologue + L"<data ver=\"0.81.0\" scd=\"1.7.1-13\" root=\"1\">\r\n"
                         L" <arr addr=\"1\" size=\"2\">\r\n"
                         L"  <elem idx=\"0\">\r\n   <id>first</id>\r\n   <array>2</array>\r\n  </elem>\r\n"
                         L"  <elem idx=\"1\">\r\n   <array>2</array>\r\n  </elem>\r\n"
                         L" </arr>\r\n"
                         L" <arr addr=\"2\" size=\"1\" bwp=\"1\">\r\n"
                         L"  <elem idx=\"0\">\r\n   <double>2.5</double>\r\n  </elem>\r\n"
                         L" </arr>\r\n"
                         L"</data>");
}

TEST_F(ArrayWriter, WritesFlagsQuantitiesDuplicatesAndMultiDoubles)
{
    SmartItem<Array> root(new Array());
    // Allows the second "n" below and is what puts duplicateIDs into the array tag.
    root->disableIdentifierCheck();
    add(*root, new kvo::base::Long(1), L"n");
    auto* flagged = new kvo::base::Long(2);
    flagged->setFlags(6);   // bit 1 is never stored: written as 4, so not at all
    add(*root, flagged, L"n");
    auto* five = new kvo::base::Bool(true);
    five->setFlags(5);
    add(*root, five);
    auto* table = new kvo::base::MultiDoubleValue({2, 3}, 1);
    // The cells are written row by row, so the values come out as 0, 1, 2, 10, 11, 12. Whole
    // numbers keep a trailing point in the document.
    for (uint32_t i = 0; i < 2; ++i)
        for (uint32_t j = 0; j < 3; ++j)
            table->getMultiDouble().setValue({i, j}, 10.0 * i + j);
    add(*root, table);
    EXPECT_EQ(documentText(root),
              prologue + L"<data ver=\"0.81.0\" scd=\"1.7.1-13\" root=\"1\">\r\n"
                         L" <arr addr=\"1\" size=\"4\" duplicateIDs=\"true\">\r\n"
                         L"  <elem idx=\"0\">\r\n   <id>n</id>\r\n   <long>1</long>\r\n  </elem>\r\n"
                         L"  <elem idx=\"1\">\r\n   <id>n</id>\r\n   <long>2</long>\r\n  </elem>\r\n"
                         L"  <elem idx=\"2\">\r\n   <bool flags=\"5\">true</bool>\r\n  </elem>\r\n"
                         L"  <elem idx=\"3\">\r\n   <multidouble qty=\"1\">\r\n"
                         L"    <bnds size=\"2\">\r\n     <dim>2</dim><dim>3</dim>\r\n    </bnds>\r\n"
                         L"    <dvec size=\"6\">\r\n     <dval>0.</dval><dval>1.</dval><dval>2.</dval>"
                         L"<dval>10.</dval><dval>11.</dval><dval>12.</dval>\r\n    </dvec>\r\n"
                         L"   </multidouble>\r\n  </elem>\r\n"
                         L" </arr>\r\n"
                         L"</data>");
}

TEST_F(ArrayWriter, DeepTreeIsWrittenWithoutRecursion)
{
    SmartItem<Array> root(new Array());
    SmartItem<Array> current = root;
    // Each array holds just the next one, so the root at address 1 is followed by 30000 more. The
    // innermost gets address 30001 and names its parent, 30000; a writer that called itself for
    // each level would need a stack that deep.
    for (int depth = 0; depth < 30000; ++depth) {
        SmartItem<Array> child(new Array());
        add(*current, new kvo::base::ArrayValue(child));
        current = child;
    }
    const std::string bytes = writeDocument(root);
    EXPECT_NE(bytes.find(xmltest::utf16(L"<arr addr=\"30001\" size=\"0\" bwp=\"30000\"/>")), std::string::npos);
    // Release the chain from its end, so that destruction does not recurse as deep.
    std::vector<SmartItem<Array>> chain;
    // The vector keeps every array of the chain alive while the links are cut. The innermost array
    // is empty and ends the loop without being added, as it has nothing to clear.
    for (SmartItem<Array> a = root; a->getSize() > 0;) {
        SmartItem<Array> next = static_cast<kvo::base::ArrayValue*>(a->getValue(0u))->getArray();
        chain.push_back(a);
        a = next;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->clear(kvo::Iid::none());
}

TEST_F(ArrayWriter, ChoosesTheNewerVersionOnlyWithinOneRelease)
{
    using kvo::xml::chooseDataVersion;
    // The first version is taken when it is newer and belongs to the same release as the second:
    // 1.7.2 wins over 1.7.1, but 1.8.0 gives way to it.
    EXPECT_EQ(chooseDataVersion(VersionNumber(1, 7, 2, 0), VersionNumber(1, 7, 1, 0)), VersionNumber(1, 7, 2, 0));
    EXPECT_EQ(chooseDataVersion(VersionNumber(1, 8, 0, 0), VersionNumber(1, 7, 1, 0)), VersionNumber(1, 7, 1, 0));
    EXPECT_EQ(chooseDataVersion(VersionNumber(1, 7, 1, 0), VersionNumber(1, 7, 1, 0)), VersionNumber(1, 7, 1, 0));
}

TEST(MultiIndex, VisitsPositionsLastDimensionFastest)
{
    kvo::base::MultiIndex index;
    index.setDimensions({2, 3});
    std::vector<std::vector<uint32_t>> seen;
    while (!index.isDone()) {
        seen.push_back(index.getIndices());
        // The last index moves first and carries into the one before it: after {0, 2} comes {1,
        // 0}. This is the order in which the cells of a table appear in the document.
        index.advance(1);
    }
    const std::vector<std::vector<uint32_t>> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(seen, expected);
    // Without dimensions there is no position to visit, not a single empty one, so the loop above
    // would not run at all.
    index.setDimensions({});
    EXPECT_TRUE(index.isDone());
}

#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/values/storablevalue.h"

namespace {

class Counter : public kvo::base::Storable
{
public:
    // The fixture registers no data version for this uid, which is what makes the writer refuse
    // the object in the last test.
    uint32_t getUid() const override { return 0x7FFF0001; }
    bool isSubclassOf(uint32_t uid) const override { return uid == getUid() || Storable::isSubclassOf(uid); }
    SmartItem<kvo::base::Storable> createClone() const override { return SmartItem<kvo::base::Storable>(new Counter()); }
    void fillArray(Array& array) override { array.addInt(L"n", 3, kvo::Iid::none()); }
    void fromArray(const Array&, bool) override {}
    int compare(const kvo::base::Storable&) const override { return 0; }
};

} // namespace

TEST_F(ArrayWriter, WritesReferencesByTheAddressOfTheirBase)
{
    using namespace kvo::base;
    // The root is both the base of the reference and the array that holds it, so the base tag
    // below must contain the root's own address, 1.
    SmartItem<Array> root(new Array());
    add(*root, new Int(2), L"t");
    const TypeInfo intType(ValueTypeCode::Int, int16_t{0});
    ArrayElementReference reference(intType, WStringPath(L"t", L"."), root.get(), 1);
    // The item is looked up before the reference goes into the tree, and the expected text has lnk
    // set to true.
    reference.getItem();
    add(*root, new ReferenceValue(reference), L"r");
    EXPECT_NE(documentText(root).find(L"  <elem idx=\"1\">\r\n   <id>r</id>\r\n"
                                      L"   <reference lnk=\"true\" usg=\"1\">\r\n    <base>1</base>\r\n"
                                      L"    <item sep=\".\">t</item>\r\n    <type>101</type>\r\n   </reference>\r\n"),
              std::wstring::npos)
        << documentText(root);
    // A reference whose base is outside the written graph has no address.
    SmartItem<Array> other(new Array());
    add(*other, new Int(1), L"t");
    ArrayElementReference outside(intType, WStringPath(L"t", L"."), other.get(), 1);
    SmartItem<Array> lonely(new Array());
    add(*lonely, new ReferenceValue(outside), L"r");
    // The other array exists but cannot be reached from the tree being written, so it was given no
    // number that the base tag could use.
    EXPECT_EQ(xmltest::raisedText([&] { writeDocument(lonely); }), L"Object address not found.");
}

TEST_F(ArrayWriter, StoredObjectNeedsItsRegisteredDataVersion)
{
    SmartItem<Array> root(new Array());
    add(*root, new kvo::base::StorableValue(SmartItem<kvo::base::Storable>(new Counter())), L"s");
    // The marker for the uid stays in the text because the message is compared without its
    // arguments.
    EXPECT_EQ(xmltest::raisedText([&] { writeDocument(root); }), L"Maximum VRM for UID [%1|UID] is not found.");
}
