/*
 * Writes a collection that holds two further collections as XML, reads it back and checks the
 * names, the default element and the name generator. The elements are added with empty names, so
 * the names compared at the end come from the generator. A last element added to the copy shows
 * that the restored generator is usable and not just present.
 */
#include <gtest/gtest.h>

#include "kvo/base/collections/collection.h"
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/uid.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/util/arrayxml.h"
#include "tests/base/transitiontestsupport.h"
#include "tests/xml/xmltesthelpers.h"

using namespace kvo::base;

namespace {

// The stored classes' data versions come from the base library's registration.
using CollectionXml = kvo::test::BaseLibraryTest;

const kvo::Iid originator;

// Gives the generator its prefix through an Array with the key `Prefix`, handed to fromArray. The
// generator is attached before the collection is made active. Only the root asks for default
// support, as it is the only one that gets a default element.
SmartItem<Collection> collectionWithPrefix(bool supportsDefault, const std::wstring& prefix)
{
    SmartItem<Collection> collection(new Collection(true, supportsDefault, 0, 0));
    SmartItem<Array> stored(new Array);
    stored->addWString(L"Prefix", prefix, kvo::Iid::none());
    SmartItem<SimpleNameGenerator> generator(new SimpleNameGenerator);
    generator->fromArray(*stored, false);
    collection->setNameGenerator(generator);
    collection->setActive(true);
    return collection;
}

} // namespace

// Collections are elements, so a collection of collections needs no other stored class.
TEST_F(CollectionXml, StoredTreeKeepsElementsDefaultAndGenerator)
{
    const SmartItem<Collection> root = collectionWithPrefix(true, L"Set ");
    root->asCollection().addElement(L"", collectionWithPrefix(false, L"Inner "), originator);
    root->asCollection().addElement(L"", collectionWithPrefix(false, L""), originator);
    // Index 1 is the second element, which the generator has named `Set 2`; the checks on the copy
    // rely on that name.
    root->asCollection().setDefaultElement(1, originator);

    SmartItem<MemoryStream> stream(new MemoryStream(1 << 16));
    kvo::VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<StreamBase>(stream), root);
    EXPECT_FALSE(root->Array::contains(L"Name generator"));   // only while the tree was written

    const std::string bytes = xmltest::bytesOf(*stream);
    EXPECT_EQ(xmltest::xmllintComplaint(bytes), "");
    // As the archive readers that bring their own handler: any version the tree can convert.
    const SmartItem<ConversionHandler> handler(new ConversionHandler(true, true));
    const SmartItem<Array> read =
        kvo::util::readArrayFromXml(SmartItem<StreamBase>(xmltest::memoryOf(bytes)), 0, handler.get(), nullptr, nullptr);
    ASSERT_EQ(read->getUid(), Uid::Collection);
    const SmartItem<Collection> copy = kvo::Cast::dynamicPointerCast<Collection>(read);
    CollectionInterface& c = copy->asCollection();
    ASSERT_EQ(c.getNumberOfElements(), 2);
    EXPECT_EQ(c.getElement(0)->getName(), L"Set 1");
    // Compares addresses: the default must be the very element held in the list, not a second
    // collection with equal contents.
    EXPECT_EQ(copy->Array::getArray(L"Default").get(), copy->getElements()->getArray(L"Set 2").get());
    EXPECT_EQ(c.getDefaultElement()->getName(), L"Set 2");
    EXPECT_FALSE(copy->Array::contains(L"Name generator"));
    ASSERT_TRUE(copy->getNameGenerator());
    EXPECT_EQ(copy->getNameGenerator()->getPrefix(), L"Set ");
    // With two elements read back, the next generated name must be `Set 3`. A generator that
    // started over would offer `Set 1`, which is already taken.
    c.addElement(L"", collectionWithPrefix(false, L""), originator);
    EXPECT_EQ(c.getElement(2)->getName(), L"Set 3");
}
