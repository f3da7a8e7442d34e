/*
 * Checks what the math library offers to the rest of the program: a factory that makes records
 * from class numbers, a table of version transitions, and records that survive being written as
 * XML and read again. The first tests call the library's own factory and table directly. The
 * MathLibrary tests go through the global factory and the transition registry, so they run on a
 * fixture built from the library's initializer and its two tables. The round-trip tests share one
 * helper that writes a tree to memory and rebuilds it, then look at the class and values of the
 * result.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "kvo/geom/trg/library.h"
#include "kvo/geom/trg/linestyle.h"
#include "kvo/geom/trg/videostyle.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/displacement3dctm.h"
#include "kvo/math/library.h"
#include "kvo/math/mathtransitions.h"
#include "kvo/math/vector3dbase.h"
#include "kvo/util/arrayxml.h"

#include "tests/base/transitiontestsupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

using namespace kvo::math;
using kvo::VersionNumber;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionRegistry;

namespace {

// The display styles come with this library.
kvo::test::TransitionTables mathTables()
{
    return {kvo::test::transitionTable(MathTransitions::getTable()),
            kvo::test::transitionTable(kvo::geom::trg::getTransitionTable())};
}

using MathLibrary = kvo::test::RegisteredLibraryTest<&kvo::math::initializeLibrary, &mathTables>;

} // namespace

TEST(MathFactory, CreatesExactlyTheCreatableRecords)
{
    // The scan starts three numbers below the creatable range and runs well past its end, so an
    // off-by-one at either border shows up. 0x50008 must give null here although it has a
    // transition record.
    for (uint32_t uid = 0x4FFFE; uid <= 0x50010; ++uid) {
        std::unique_ptr<kvo::Identifiable> object(createObject(uid));
        const bool creatable = uid >= 0x50001 && uid <= 0x50006;
        // Comparing two booleans checks both directions: a null for a creatable number fails, and
        // so does an object for another number.
        ASSERT_EQ(object != nullptr, creatable) << std::hex << uid;
        if (object) {
            EXPECT_EQ(object->getUid(), uid);
        }
    }
    for (uint32_t uid : {0x20001u, 0x20035u, 0x150003u, 0xFFFFFFFFu})
        EXPECT_EQ(std::unique_ptr<kvo::Identifiable>(createObject(uid)), nullptr) << std::hex << uid;
}

TEST(MathFactory, CreatedRecordsAreEmpty)
{
    std::unique_ptr<kvo::Identifiable> object(createObject(0x50006));
    auto* array = dynamic_cast<kvo::base::Array*>(object.get());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->getSize(), 0u);
}

TEST(MathTransitions, NewestRecordOfEachClass)
{
    std::map<int, std::pair<VersionNumber, int>> newest;
    // Each assignment overwrites the entry of its class, so what remains is the last record in
    // table order. The test therefore needs the newest record of a class to come last: an older
    // one placed after it would replace the expected version.
    for (const VersionTransition& record : MathTransitions::getTable())
        newest[record.getClassUid()] = {record.getVrm(), record.getSub()};
    const std::map<int, std::pair<VersionNumber, int>> expected = {
        {0x50001, {{0, 81, 0, 0}, 121}},  {0x50002, {{1, 6, 1, 125}, 1}}, {0x50003, {{1, 6, 0, 249}, 1}},
        {0x50004, {{1, 6, 1, 125}, 3}},   {0x50005, {{1, 6, 1, 125}, 2}}, {0x50006, {{1, 4, 0, 57}, 2}},
        {0x50008, {{1, 6, 2, 123}, 1}},
    };
    EXPECT_EQ(newest, expected);
    // The map keeps one entry for each of seven classes, so the total of 18 catches an added or
    // lost older record that the map cannot show.
    EXPECT_EQ(MathTransitions::getTable().size(), 18u);
}

TEST_F(MathLibrary, GlobalFactoryMakesMathRecords)
{
    std::unique_ptr<kvo::Identifiable> object(kvo::GlobalObjectFactory::make(0x50003, false));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getClassName(), L"Position3DCtm");
    // 0x50007 is a gap in the numbering: it has no transition record and the factory makes no
    // object for it.
    EXPECT_EQ(kvo::GlobalObjectFactory::make(0x50007, false), nullptr);
}

TEST_F(MathLibrary, RegistryHoldsEveryClassOfTheTable)
{
    for (int uid : {0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x50006, 0x50008}) {
        VersionNumber referenceVrm;
        VersionNumber vrm;
        // The versions come back through the two output arguments, and an unknown class number
        // throws, so the absence of an exception is the proof of registration.
        EXPECT_NO_THROW(VersionTransitionRegistry::getMaximumVrm(uid, false, referenceVrm, vrm)) << std::hex << uid;
    }
    VersionNumber referenceVrm;
    VersionNumber vrm;
    VersionTransitionRegistry::getMaximumVrm(0x50008, false, referenceVrm, vrm);
    EXPECT_EQ(vrm, VersionNumber(1, 6, 2, 123));
    EXPECT_THROW(VersionTransitionRegistry::getMaximumVrm(0x50007, false, referenceVrm, vrm), kvo::Exception);
    EXPECT_TRUE(VersionTransitionRegistry::isKnownVersion(VersionNumber(1, 6, 1, 125)));
}

TEST_F(MathLibrary, OnlyTheLastRecordConvertsAndItRefusesTheData)
{
    for (int uid : {0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x50006}) {
        const auto* map = VersionTransitionRegistry::getConversionTransitions(uid);
        // A registered class without conversions gives an empty map, not null, so the pointer and
        // the emptiness are checked separately.
        ASSERT_NE(map, nullptr) << std::hex << uid;
        EXPECT_TRUE(map->empty()) << std::hex << uid;
    }
    const auto* map = VersionTransitionRegistry::getConversionTransitions(0x50008);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->size(), 1u);
    EXPECT_EQ(map->begin()->first, VersionNumber(1, 6, 2, 123));

    // The tree gets one value first, so that the size check after the callback can tell an
    // untouched tree from an emptied one.
    kvo::base::SmartItem<kvo::base::Array> array(new kvo::base::Array);
    array->addLong(L"kept", 7, kvo::Iid::none());
    kvo::base::TransitionData data(array);
    map->begin()->second->callCallback(data);
    // The refusal is neither returned nor thrown: the callback marks it in the TransitionData, and
    // the caller has to ask for it afterwards.
    EXPECT_TRUE(data.isConversionImpossible());
    EXPECT_EQ(array->getSize(), 1u);  // the tree is unchanged
}

TEST_F(MathLibrary, SecondInitializationRegistersNothing)
{
    // The table is registered already: offering it again would be refused as a second birth.
    EXPECT_NO_THROW(initializeLibrary());
    EXPECT_EQ(VersionTransitionRegistry::getConversionTransitions(0x50008)->size(), 1u);
}

namespace {

// Writes the tree as an Array XML document and builds it again from the document.
kvo::base::SmartItem<kvo::base::Array> roundTrip(const kvo::base::SmartItem<kvo::base::Array>& root)
{
    kvo::base::SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(1 << 16));
    VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, kvo::base::SmartItem<kvo::base::StreamBase>(stream), root);
    // The reader gets the bytes the writer left in the stream, up to getDataSize. The stream stays
    // in scope until the tree is rebuilt, so its data outlives the read.
    kvo::base::SmartItem<kvo::base::ConstMemoryStream> input(
        new kvo::base::ConstMemoryStream(stream->getData(), stream->getDataSize()));
    // As the archive readers that bring their own handler: any version the tree can convert.
    const kvo::base::SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
    return kvo::util::readArrayFromXml(kvo::base::SmartItem<kvo::base::StreamBase>(input), 0, handler.get(), nullptr,
                                       nullptr);
}

} // namespace

TEST_F(MathLibrary, DisplacementIsWrittenAndReadBack)
{
    kvo::base::SmartItem<Displacement3DCtm> record(new Displacement3DCtm);
    // The length is sqrt(0 + 9 + 16) = 5, and y of the direction is -3 * 0.2, which is
    // -0.6000000000000001 in double. The exact comparisons below therefore also require the XML
    // text to keep the last digits.
    record->setDisplacement(Vector3DBase(0.0, -3.0, 4.0));
    kvo::base::SmartItem<kvo::base::Array> read = roundTrip(kvo::base::SmartItem<kvo::base::Array>(record.get()));
    auto* displacement = dynamic_cast<Displacement3DCtm*>(read.get());
    ASSERT_NE(displacement, nullptr);
    // The nested item must come back as its own class, not as a plain Array holding the same
    // values.
    EXPECT_NE(dynamic_cast<Direction3DCtm*>(displacement->getArray(L"Direction").get()), nullptr);
    EXPECT_EQ(displacement->getDouble(L"Length"), 5.0);
    EXPECT_EQ(displacement->getQuantityId(1u), 8);
    EXPECT_EQ(displacement->getArray(L"Direction")->getDouble(L"y"), -0.6000000000000001);
}

TEST_F(MathLibrary, DisplayStylesAreWrittenAndReadBack)
{
    kvo::base::SmartItem<kvo::geom::trg::NominalStyle> style(new kvo::geom::trg::NominalStyle);
    style->initializeDefaults();
    kvo::base::SmartItem<kvo::base::Array> read = roundTrip(kvo::base::SmartItem<kvo::base::Array>(style.get()));
    // The class is asserted before the contents are read, because the following lines dereference
    // the result.
    ASSERT_NE(dynamic_cast<kvo::geom::trg::NominalStyle*>(read.get()), nullptr);
    kvo::base::SmartItem<kvo::base::Array> nominal = read->getArray(L"Nominal");
    ASSERT_NE(dynamic_cast<kvo::geom::trg::LineStyle*>(nominal.get()), nullptr);
    EXPECT_EQ(nominal->getLong(L"Color", -1), 0xFF0000);
    EXPECT_EQ(nominal->getUChar(L"Width"), 3u);
    EXPECT_EQ(read->getArray(L"Search area")->getLong(L"Color", -1), 0x007F00);

    kvo::base::SmartItem<kvo::geom::trg::FocusStyle> focus(new kvo::geom::trg::FocusStyle);
    focus->initializeDefaults();
    read = roundTrip(kvo::base::SmartItem<kvo::base::Array>(focus.get()));
    EXPECT_NE(dynamic_cast<kvo::geom::trg::FocusStyle*>(read.get()), nullptr);
}
