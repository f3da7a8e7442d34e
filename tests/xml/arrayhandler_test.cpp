/*
 * Writes Array trees as XML and reads them back, and feeds hand-written documents to the reader to
 * check what it records and how it refuses bad ones. Most tests go through the two document
 * helpers, which cover the whole way between a tree and its bytes. One test stops halfway: it runs
 * the parser alone, inspects the dependency list that parsing fills, and then lets the producer
 * try to build the tree from it. The last two tests exercise the table-filling helper and the
 * placeholder value without any document.
 */
#include "kvo/base/messages.h"
#include <gtest/gtest.h>

#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/multidouble.h"
#include "kvo/base/values/multidoublevalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/values/temporaryvalue.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/util/arrayxml.h"
#include "kvo/xml/arrayhandler.h"
#include "kvo/xml/arrayhandlermultidoubleinfo.h"
#include "tests/xml/xmltesthelpers.h"

using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::StreamBase;
using xmltest::messageText;
using xmltest::raisedText;

namespace {

// The version that the writer fills in is dropped here, since these tests compare trees and bytes.
std::string writeDocument(const SmartItem<Array>& root)
{
    SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(1 << 16));
    VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<StreamBase>(stream), root);
    return xmltest::bytesOf(*stream);
}

SmartItem<Array> readDocument(const std::string& bytes)
{
    // As the archive readers that bring their own handler: any version the tree can convert.
    const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
    return kvo::util::readArrayFromXml(SmartItem<StreamBase>(xmltest::memoryOf(bytes)), 0, handler.get(), nullptr,
                                       nullptr);
}

// A document in UTF-8 around the object definitions given.
std::string document(const std::string& definitions, const std::string& data = "<data ver=\"1.7\" root=\"1\">")
{
    // The closing data tag is added here, so a caller that passes its own data argument gives just
    // the opening tag. With the default one, the definitions must include an object at address 1,
    // or the read fails for want of a root.
    return "<?xml version=\"1.0\"?>" + data + definitions + "</data>";
}

// The message and the causes below it, outermost first.
std::wstring chain(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kvo::Exception& e) {
        std::wstring text = messageText(e);
        // The causes hang off the exception, so the text is put together inside the handler. Two
        // levels come out as "Invalid data tag. / Attribute not found.", which lets a test pin
        // both the failing element and the reason.
        for (const kvo::LogItemBase* cause = e.getCause(); cause; cause = cause->getCause())
            text += L" / " + messageText(*cause);
        return text;
    }
    return L"(nothing raised)";
}

// A null identifier is passed on as null, which makes an element without an identifier rather than
// one with an empty identifier. The value is handed over to the array: no caller here deletes it.
void add(Array& array, kvo::base::ValueType* value, const wchar_t* identifier = nullptr)
{
    const std::wstring id = identifier ? identifier : L"";
    array.addElement(value, identifier ? &id : nullptr, kvo::Iid::none());
}

} // namespace

TEST(ArrayXml, TreeRoundTripsThroughTheDocument)
{
    SmartItem<Array> root(new Array());
    // Needed before the second "dup" goes in, as a checking Array refuses a repeated identifier.
    // The setting must survive the round trip too, or reading the document back would fail on the
    // same element.
    root->disableIdentifierCheck();
    SmartItem<Array> shared(new Array());
    add(*shared, new kvo::base::Long(-7), L"n");
    add(*root, new kvo::base::ArrayValue(shared), L"shared");
    // The same Array under a second value with flags 5: the flags belong to the value that holds
    // the Array, so they must not show up on the first one.
    add(*root, new kvo::base::ArrayValue(shared, 5), L"again");
    add(*root, new kvo::base::WString(L""), L"empty");
    add(*root, new kvo::base::WString(L"a < b & c"), L"<&>");
    add(*root, new kvo::base::Bool(true, 1), L"flagged");
    auto* length = new kvo::base::Double(2.5);
    length->setQuantityId(1);
    add(*root, length, L"length");
    auto* table = new kvo::base::MultiDoubleValue({2, 3}, 1);
    // The cells are 0.1, 1.1, 2.1, 10.1, 11.1 and 12.1. None of them has an exact binary form, so
    // the equality check after reading needs enough digits in the document to give back the same
    // doubles.
    for (uint32_t i = 0; i < 2; ++i)
        for (uint32_t j = 0; j < 3; ++j)
            table->getMultiDouble().setValue({i, j}, 10.0 * i + j + 0.1);
    add(*root, table, L"table");
    add(*root, new kvo::base::Long(1), L"dup");
    add(*root, new kvo::base::Long(2), L"dup");
    add(*root, new kvo::base::Nil());

    const std::string bytes = writeDocument(root);
    EXPECT_EQ(xmltest::xmllintComplaint(bytes), "");
    const SmartItem<Array> read = readDocument(bytes);

    ASSERT_EQ(read->getSize(), root->getSize());
    EXPECT_FALSE(read->isIdentifierCheckEnabled());
    EXPECT_EQ(read->getArray(0u), read->getArray(1u));   // still one shared Array
    EXPECT_EQ(read->getArray(0u)->getOwner(), read);
    EXPECT_EQ(read->getValue(1u)->getFlags(), 5);
    // The Long comes back as text through conversion, so this checks the value and its identifier
    // at once.
    EXPECT_EQ(read->getArray(0u)->getWString(L"n"), L"-7");
    EXPECT_EQ(read->getWString(L"empty"), L"");
    EXPECT_EQ(read->getWString(L"<&>"), L"a < b & c");
    EXPECT_EQ(read->getValue(L"flagged")->getFlags(), 1);
    EXPECT_EQ(read->getValue(L"length")->getQuantityId(), 1);
    EXPECT_EQ(read->getValue(L"length")->toDouble(false), 2.5);
    const kvo::base::ValueType* readTable = read->getValue(L"table");
    EXPECT_EQ(readTable->getQuantityId(), 1);
    EXPECT_TRUE(readTable->getMultiDouble() == table->getMultiDouble());
    // The duplicates sit at positions 7 and 8 and are fetched by index, because their shared
    // identifier could not tell them apart.
    EXPECT_EQ(read->getValue(7u)->toInt(false), 1);
    EXPECT_EQ(read->getValue(8u)->toInt(false), 2);
    EXPECT_EQ(read->getValue(9u)->getType(), kvo::base::ValueTypeCode::Nil);

    // Written again, the document is the same byte for byte.
    EXPECT_EQ(writeDocument(read), bytes);
}

TEST(ArrayXml, StoredObjectsAndReferencesAreRecordedForTheProducer)
{
    // The first element refers to object 2 before the document defines it, so addresses have to be
    // recorded while parsing and resolved afterwards. The uid attributes are decimal: 131073 is
    // 0x20001 and 131074 is 0x20002, the form used in the checks below.
    const std::string text = document(
        "<arr addr=\"1\" size=\"3\">"
        "<elem idx=\"0\"><id>stored</id><storable flags=\"5\">2</storable></elem>"
        "<elem idx=\"1\"><reference lnk=\"true\" usg=\"3\"><base>2</base><item sep=\"/\">a/b</item>"
        "<type qty=\"4\" uid=\"131073\">121</type></reference></elem>"
        "<elem idx=\"2\"><type></type></elem>"
        "</arr>"
        "<sto addr=\"2\" size=\"1\" uid=\"131074\" bwp=\"1\"><elem idx=\"0\"><id>x</id><double>1.5</double></elem></sto>",
        "<data ver=\"1.7.1-13\" scd=\"1.8\" root=\"1\">");
    // "type" outside a reference is a registered tag that adds nothing.
    kvo::xml::ArrayReader reader;
    reader.parse(SmartItem<StreamBase>(xmltest::memoryOf(text)));
    const auto& list = *reader.getHandler().getDependencyList();

    EXPECT_EQ(list.getVersions().rootAddress, 1u);
    // The part after the dash is the fourth number of a version, and parts left out count as 0:
    // "1.7.1-13" gives 1, 7, 1, 13 and "1.8" gives 1, 8, 0, 0.
    EXPECT_EQ(list.getVersions().std, VersionNumber(1, 7, 1, 13));
    EXPECT_EQ(list.getVersions().scd, VersionNumber(1, 8, 0, 0));
    ASSERT_EQ(list.getStaticItems().size(), 2u);
    const kvo::base::StaticDependencyItem& stored = *list.getStaticItems().at(2);
    EXPECT_EQ(stored.getType(), 2);
    EXPECT_EQ(stored.getClassUid(), 0x20002u);
    EXPECT_EQ(stored.getContainerId(), 1u);
    EXPECT_EQ(stored.getArray()->getStorableUid(), 0x20002u);
    ASSERT_EQ(stored.getOwners().size(), 1u);
    EXPECT_EQ(stored.getOwners().begin()->first, 1u);
    EXPECT_EQ(list.getStaticItems().at(1)->getOpenCount(), 1);

    const SmartItem<Array> root = list.getRoot();
    // Three elements are announced and present, but the third holds nothing that makes a value, so
    // two remain.
    ASSERT_EQ(root->getSize(), 2u);
    const kvo::base::ValueType* placeholder = root->getValue(1u);
    EXPECT_EQ(placeholder->getType(), 1000);
    // The placeholder keeps the quantity of the reference's type tag, here 4, as its subtype.
    // Holder 1 and element index 1, checked below, say which element of which array it stands in
    // for.
    EXPECT_EQ(placeholder->toWString(), L"SubType = 4");
    ASSERT_EQ(list.getReferences().size(), 1u);
    const kvo::base::ReferenceInfo& reference = list.getReferences()[0];
    EXPECT_TRUE(reference.linked);
    EXPECT_EQ(reference.usage, 3);
    EXPECT_EQ(reference.base, 2u);
    EXPECT_EQ(reference.separator, L"/");
    EXPECT_EQ(reference.item, L"a/b");
    EXPECT_EQ(reference.quantityId, 4);
    EXPECT_EQ(reference.uid, 0x20001);
    EXPECT_EQ(reference.type, 121);
    EXPECT_EQ(reference.holderId, 1);
    EXPECT_EQ(reference.elementIndex, 1);

    // The reference's path leads nowhere in this tree: the read ends.
    try {
        // Object 2, the base of the reference, holds just "x", so "a/b" cannot be found. The
        // explicit failure is needed because a call that raises nothing would otherwise pass
        // unnoticed.
        reader.createProducer()->produce();
        ADD_FAILURE() << "no exception";
    } catch (const kvo::Exception& failure) {
        // Compares the address of the message object, not its text, so another message with the
        // same wording would not do.
        EXPECT_EQ(failure.getMessage(), &kvo::base::msg::UnableToConstructData);
    }
}

TEST(ArrayXml, ReaderErrorsCarryTheirMessageAndCause)
{
    const std::string elem = "<elem idx=\"0\"><double>1</double></elem>";
    // Each row pairs a document with its full chain of messages. Tag names are case-sensitive, so
    // "Double" is refused. Announced counts must match the contents both ways: bounds of size 2
    // fail with three dimensions and with one, and a 2 by 3 table needs exactly 6 values, so 5 are
    // too few. The [%1|...] markers stand in the expected texts because the raw message text is
    // compared, without its arguments filled in. The last row lacks the end tag of its array.
    const struct {
        std::string text;
        const wchar_t* failure;
    } cases[] = {
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><Double>1</Double></elem></arr>"), L"Invalid tag name."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><nothing>1</nothing></elem></arr>"), L"Invalid tag name."},
        {document("", "<data ver=\"1.7\">"), L"Invalid data tag. / Attribute not found."},
        {document("", "<data root=\"1\">"), L"Invalid data tag. / Attribute not found."},
        {document("", "<data ver=\"1.7.x\" root=\"1\">"), L"Invalid data tag. / Invalid STD version."},
        {document("", "<data ver=\"1.7\" scd=\"1\" root=\"1\">"), L"Invalid data tag. / Invalid SCD version."},
        {document("<arr addr=\"1\">" + elem + "</arr>"), L"Invalid array tag. / Attribute not found."},
        {document("<sto addr=\"1\" size=\"1\">" + elem + "</sto>"), L"Invalid storable tag. / Attribute not found."},
        {document("<cus addr=\"1\" size=\"1\">" + elem + "</cus>"), L"Invalid customizable tag. / Attribute not found."},
        {document("<arr addr=\"1\" size=\"1\"><elem><double>1</double></elem></arr>"),
         L"Invalid array element tag. / Attribute not found."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><double qty=\"x\">1</double></elem></arr>"),
         L"Invalid value tag. / Wrong format."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><array>two</array></elem></arr>"),
         L"Invalid array tag. / Wrong format."},
        {document("<arr addr=\"1\" size=\"2\"><elem idx=\"0\"><id>a</id><nil/></elem>"
                  "<elem idx=\"1\"><id>a</id><nil/></elem></arr>"),
         L"Unable to add. / Element '[%1|Identifier]' already exists."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><multidouble><bnds size=\"2\"><dim>2</dim><dim>3</dim>"
                  "<dim>1</dim></bnds></multidouble></elem></arr>"),
         L"Invalid MultiDouble bounds."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><multidouble><bnds size=\"2\"><dim>2</dim></bnds>"
                  "</multidouble></elem></arr>"),
         L"Invalid MultiDouble bounds."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><multidouble><bnds size=\"2\"><dim>2</dim><dim>3</dim>"
                  "</bnds><dvec size=\"6\"><dval>1</dval><dval>2</dval><dval>3</dval><dval>4</dval><dval>5</dval>"
                  "</dvec></multidouble></elem></arr>"),
         L"Missing double values."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><multidouble><bnds size=\"1\"><dim>2</dim></bnds>"
                  "<dvec size=\"2\"><dval>1</dval><dval>2</dval><dval>3</dval></dvec></multidouble></elem></arr>"),
         L"Too many double values."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><multidouble><bnds><dim>2</dim></bnds>"
                  "</multidouble></elem></arr>"),
         L"Invalid start bounds tag. / Attribute not found."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><multidouble><bnds size=\"1\"><dim>2</dim></bnds>"
                  "<dvec><dval>1</dval></dvec></multidouble></elem></arr>"),
         L"Invalid double vector tag. / Attribute not found."},
        {document("<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><double>1</double></elem>"), L"Fatal parse error: [%1|error description]."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chain([&] { readDocument(c.text); }), c.failure) << c.text;
}

TEST(ArrayXml, DocumentWithoutItsRootObjectIsDamagedData)
{
    // The data tag names object 1 as root while the document defines just object 2. Parsing
    // succeeds, so the error comes from building the tree.
    EXPECT_EQ(raisedText([&] { readDocument(document("<arr addr=\"2\" size=\"0\"/>")); }),
              L"Unable to construct data.");
}

TEST(ArrayXml, AnnouncedSizesReserveNoMoreThanTheDocumentHolds)
{
    // Four billion elements and bounds announced in a document of a few hundred bytes.
    const std::string text = document(
        "<arr addr=\"1\" size=\"4294967295\"><elem idx=\"0\"><multidouble><bnds size=\"4294967295\"><dim>65536</dim>"
        "<dim>65536</dim></bnds></multidouble></elem></arr>");
    // Two dimensions arrive where 4294967295 were announced, so the read must end with this
    // message and not with a failed allocation.
    EXPECT_EQ(raisedText([&] { readDocument(text); }), L"Invalid MultiDouble bounds.");
    // These bounds are consistent, but 65536 * 65536 is 2^32, which becomes 0 when cut to 32 bits
    // and would then agree with the announced vector size of 0. Counted in full, the single value
    // given is far too few.
    const std::string huge = document(
        "<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><multidouble><bnds size=\"2\"><dim>65536</dim><dim>65536</dim>"
        "</bnds><dvec size=\"0\"><dval>1</dval></dvec></multidouble></elem></arr>");
    EXPECT_EQ(raisedText([&] { readDocument(huge); }), L"Missing double values.");
}

TEST(ArrayHandlerMultiDoubleInfo, FillsPositionsLastDimensionFastest)
{
    kvo::xml::ArrayHandlerMultiDoubleInfo info;
    // The calls follow the order of the tags in a document: bounds first, then values, and the
    // finished table is taken at the end. The value at {i, j} is number i * 3 + j in the sequence,
    // so {1, 0} holds 3 and {1, 2} holds 5.
    info.startBounds(2);
    info.addBoundsDimension(2);
    info.addBoundsDimension(3);
    info.endBounds();
    info.startDoubleVector();
    for (int k = 0; k < 6; ++k)
        info.addValue(k);
    info.endDoubleVector();
    const auto value = info.takeValue();
    const kvo::base::MultiDouble& table = value->getMultiDouble();
    EXPECT_EQ(table.getValue({0, 2}), 2.0);
    EXPECT_EQ(table.getValue({1, 0}), 3.0);
    EXPECT_EQ(table.getValue({1, 2}), 5.0);
}

TEST(TemporaryValue, IsAPlaceholderThatConvertsToNothing)
{
    kvo::base::TemporaryValue value(5, 2);
    EXPECT_EQ(value.getType(), 1000);
    EXPECT_EQ(value.toWString(), L"SubType = 2");
    EXPECT_STREQ(value.getTypeName(), L"*** Temporary ***");
    EXPECT_EQ(raisedText([&] { value.fromWString(L"1", false); }), L"Can not convert.");
    EXPECT_EQ(raisedText([&] { value.toDouble(false); }), L"Can not convert.");
    // The clone is a new object that belongs to the caller, hence the unique_ptr. It must keep the
    // first constructor argument, 5, while the text above shows the second, 2.
    std::unique_ptr<kvo::base::ValueType> copy(value.clone(false, false, nullptr));
    EXPECT_EQ(static_cast<kvo::base::TemporaryValue&>(*copy).getValue(), 5u);
}
