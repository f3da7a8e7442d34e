/*
 * Sends an Array tree through the XML writer and back through the reader, then reads a
 * hand-written document of an earlier data version to see what reaches a conversion step. Each
 * test registers its own transition table and closes registration before it writes or reads. The
 * step leaves its findings in the file-wide `seen`, which the fixture clears before each test and
 * the assertions inspect after the read. Identity matters as much as content here: many checks
 * compare addresses, to tell a shared object from a copy and the read tree from the original.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/util/arrayxml.h"
#include "tests/base/logcapture.h"
#include "tests/base/readtreetestsupport.h"
#include "tests/xml/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <string>

using kvo::Iid;
using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::ConversionHandler;
using kvo::base::SmartItem;
using kvo::base::StreamBase;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionRegistry;
using kvo::test::TestCustomizable;
using kvo::test::TestStorable;

namespace {

const int storableClass = static_cast<int>(kvo::test::testStorableUid);
const int customizableClass = static_cast<int>(kvo::test::testCustomizableUid);

// What the last conversion step was handed.
struct StepSeen
{
    int runs = 0;
    // Both addresses are only compared, never dereferenced, so plain pointers that own nothing are
    // enough.
    const kvo::base::SmartBodyBase* context = nullptr;
    const kvo::base::LogSequence* log = nullptr;
} seen;

// Runs as the step function of a table row while the document is being read. It leaves the data
// unchanged and counts its runs, so that a step skipped or run twice shows up as a number other
// than 1.
void recordStep(kvo::base::TransitionData& data)
{
    ++seen.runs;
    seen.context = data.getContext().get();
    seen.log = data.getLogSequence();
}

class ArrayXmlRead : public kvo::test::ReadTreeTest
{
protected:
    void SetUp() override
    {
        ReadTreeTest::SetUp();
        // `seen` outlives a single test, so without this reset the count and addresses of an
        // earlier run would carry over.
        seen = StepSeen();
    }

    // Returns the bytes instead of the stream, so that reading starts on a fresh stream made by
    // streamOf and does not depend on the position the writer left behind.
    static std::string write(const SmartItem<Array>& root)
    {
        SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(1 << 16));
        VersionNumber version;
        kvo::util::writeArrayAsXml(version, 0, SmartItem<StreamBase>(stream), root);
        return xmltest::bytesOf(*stream);
    }

    static SmartItem<StreamBase> streamOf(const std::string& bytes)
    {
        return SmartItem<StreamBase>(xmltest::memoryOf(bytes));
    }
};

void add(Array& array, kvo::base::ValueType* value, const wchar_t* identifier)
{
    // addElement takes the identifier by address, so it needs a named string that lives through
    // the call.
    const std::wstring id = identifier;
    array.addElement(value, &id, Iid::none());
}

} // namespace

TEST_F(ArrayXmlRead, StoredObjectsAndReferencesToThemComeBackAsOneObjectEach)
{
    // Both rows are Birth entries without a step function, so no conversion step takes part in
    // this round trip. The number passed to registerTransitions is the row count and has to change
    // with the table.
    static VersionTransition table[] = {
        {VersionTransition::Birth, storableClass, {1, 5, 0, 1}, 0},
        {VersionTransition::Birth, customizableClass, {1, 5, 0, 1}, 1},
    };
    VersionTransitionRegistry::registerTransitions(table, 2);
    VersionTransitionRegistry::closeRegistration(false);

    SmartItem<TestStorable> number(new TestStorable());
    number->m_value = 42;
    SmartItem<TestCustomizable> settings(new TestCustomizable());
    settings->addInt(L"a", 7, Iid::none());
    SmartItem<Array> root(new Array());
    add(*root, new kvo::base::StorableValue(SmartItem<kvo::base::Storable>(number.get())), L"number");
    // The same object goes in twice, here and as `again`, through two separate values. That gives
    // the reader something to keep shared: two equal copies would pass a check of contents but
    // fail the pointer comparison below.
    add(*root, new kvo::base::ArrayValue(SmartItem<Array>(settings.get())), L"settings");
    add(*root, new kvo::base::ArrayValue(SmartItem<Array>(settings.get())), L"again");
    // One reference to the stored object, one to an element inside it.
    const kvo::base::TypeInfo objectType(kvo::test::testCustomizableUid, kvo::base::ValueTypeCode::Array);
    // The path is looked up from the root, so `settings` must already have been added; the
    // assertion that follows stops the test if the lookup found nothing.
    kvo::base::ArrayElementReference toObject(objectType, kvo::base::WStringPath(L"settings", L"."), root.get(), 1);
    ASSERT_NE(toObject.getItem(), nullptr);
    add(*root, new kvo::base::ReferenceValue(toObject), L"toObject");
    const kvo::base::TypeInfo intType(kvo::base::ValueTypeCode::Int, int16_t{0});
    // The dot separates the levels: `settings` is found in the root, then `a` inside it, which is
    // the int 7.
    kvo::base::ArrayElementReference toElement(intType, kvo::base::WStringPath(L"settings.a", L"."), root.get(), 1);
    ASSERT_NE(toElement.getItem(), nullptr);
    add(*root, new kvo::base::ReferenceValue(toElement), L"toElement");

    const std::string document = write(root);
    const SmartItem<Array> read = kvo::util::readArrayFromXml(streamOf(document), 0, nullptr, m_log.get(), nullptr);

    // A different root address shows that the reader built a new tree, so the checks below can't
    // pass by looking at the original objects.
    ASSERT_NE(read.get(), root.get());
    auto* readNumber = dynamic_cast<TestStorable*>(read->getStorable(L"number").get());
    ASSERT_NE(readNumber, nullptr);
    EXPECT_EQ(readNumber->m_value, 42);
    const SmartItem<Array> readSettings = read->getArray(L"settings");
    auto* customizable = dynamic_cast<TestCustomizable*>(readSettings.get());
    ASSERT_NE(customizable, nullptr);
    EXPECT_NE(customizable, settings.get());
    EXPECT_TRUE(customizable->m_initialised);
    EXPECT_EQ(customizable->getInt(L"a"), 7);
    EXPECT_EQ(read->getArray(L"again").get(), readSettings.get());   // shared, not copied

    // References are fetched by position, in the order the elements were added: number 0, settings
    // 1, again 2, toObject 3, toElement 4. Adding an element before them shifts these indexes.
    kvo::base::Reference& readToObject = read->getReference(3, kvo::base::FNC_getValue);
    ASSERT_NE(readToObject.getItem(), nullptr);
    // Comparing with the link in the read tree shows that the reference was bound to the new
    // element and not merely to something with the same path.
    EXPECT_EQ(readToObject.getItem(), read->getLink(L"settings"));
    kvo::base::Reference& readToElement = read->getReference(4, kvo::base::FNC_getValue);
    ASSERT_NE(readToElement.getItem(), nullptr);
    EXPECT_EQ(readToElement.getItem(), customizable->getLink(L"a"));
}

TEST_F(ArrayXmlRead, HandlerLogAndExtraReachTheConversion)
{
    static VersionTransition table[] = {
        {VersionTransition::Birth, customizableClass, {1, 5, 0, 1}, 0},
        {VersionTransition::Transition, customizableClass, {1, 6, 1, 82}, 1, &recordStep},
    };
    VersionTransitionRegistry::registerTransitions(table, 2);
    VersionTransitionRegistry::closeRegistration(false);
    // Written by hand so that its version can be set below that of the step. The root attribute 1
    // refers to the object with addr 1, which holds the single int element `a`.
    const std::string document =
        "<?xml version=\"1.0\"?><data ver=\"1.6.1-81\" scd=\"1.6.1-81\" root=\"1\">"
        "<cus addr=\"1\" size=\"1\" uid=\"9830402\"><elem idx=\"0\"><id>a</id><int>1</int></elem></cus></data>";

    const SmartItem<ConversionHandler> handler(new ConversionHandler());
    // The file name and the mode are set only so that they can be found again: the conversion
    // report must contain this path and carry the type Info.
    handler->setFileName(kvo::os::WindowsPath(L"C:\\data\\old.xml"));
    handler->setMode(kvo::LogType::Info);
    // Any SmartBodyBase would do as the extra object. Only its address counts, which the step must
    // receive unchanged as its context.
    const SmartItem<kvo::base::SmartBodyBase> extra(new kvo::base::LogHistory(1));
    // Has to exist before the read, since the report it must catch is raised during the read.
    kvo::test::LogCapture capture;
    const SmartItem<Array> read = kvo::util::readArrayFromXml(streamOf(document), 0, handler.get(), m_log.get(), extra);

    EXPECT_NE(dynamic_cast<TestCustomizable*>(read.get()), nullptr);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.context, extra.get());
    EXPECT_EQ(seen.log, m_log.get());
    // Other messages may be logged as well, so only entries for this message are counted. Messages
    // are recognised by the address of their definition, not by their text.
    int reports = 0;
    for (const auto& entry : capture.entries())
        if (entry.message == &kvo::base::msg::FileHasBeenConverted) {
            ++reports;
            EXPECT_EQ(entry.type, kvo::LogType::Info);
            EXPECT_NE(entry.text.find(L"C:\\data\\old.xml"), std::wstring::npos) << entry.text;
        }
    EXPECT_EQ(reports, 1);

    // The handler decides: one that refuses unknown versions ends the read.
    VersionTransitionRegistry::cleanUp();
    // The same document is read again after the registry has been cleaned up, now with a handler
    // on which neither file name nor mode is set.
    const SmartItem<ConversionHandler> strict(new ConversionHandler());
    const auto failure = kvo::test::catchException(
        [&] { kvo::util::readArrayFromXml(streamOf(document), 0, strict.get(), nullptr, nullptr); });
    ASSERT_TRUE(failure);
    // The version message is expected one level down, in the cause of the exception, so the cause
    // must be known to exist before it is dereferenced.
    ASSERT_NE(failure->getCause(), nullptr);
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::base::msg::IncompatibleDataVersion);
}
