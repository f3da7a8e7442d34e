// Every stored class the registered factories make, as the factory makes it: written as Array
// XML by the code's own writer, it reads back as the same class and is written again byte for
// byte; a blank that cannot be stored is refused when written, never written unreadable.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/storable.h"
#include "kvo/exception.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "kvo/util/arrayxml.h"
#include "tests/dev/calib/registration/registeredcalibration.h"
#include "tests/dev/registration/storedfile.h"
#include "tests/xml/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using kvo::base::Array;
using kvo::base::SmartItem;

namespace {

enum class Blank { Fatal, Refused };

// The blanks that hold no state a program stores: collections before they were read or equipped
// with a name generator, facades before they hold a collection, granite bar data without a probe
// set (broken invariants, the fatal exception), and step gauge data without gauge brand and
// measurement type (refused as data).
const std::map<uint32_t, Blank> notStorableBlanks = {
    {0x20037, Blank::Fatal},   {0x20077, Blank::Fatal},   {0x8000E, Blank::Fatal},   {0x8000F, Blank::Fatal},
    {0x80010, Blank::Fatal},   {0x80012, Blank::Fatal},   {0x80052, Blank::Fatal},   {0x80055, Blank::Fatal},
    {0x1D0008, Blank::Fatal},  {0x1D000A, Blank::Fatal},  {0x1D001B, Blank::Fatal},  {0x1D0020, Blank::Fatal},
    {0x1D0023, Blank::Fatal},  {0x1D002B, Blank::Fatal},  {0x1D0018, Blank::Refused}, {0x1D0019, Blank::Refused},
};

std::string hexOf(uint32_t uid)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::uppercase << uid;
    return text.str();
}

std::string written(const SmartItem<Array>& root)
{
    SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(1 << 16));
    kvo::VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<kvo::base::StreamBase>(stream), root);
    return xmltest::bytesOf(*stream);
}

uint32_t classOf(const SmartItem<Array>& root, bool wrapped)
{
    return wrapped ? root->getStorable(L"object")->getUid() : root->getStorableUid();
}

using StoredClasses = kvo::test::RegisteredCalibration;

} // namespace

TEST_F(StoredClasses, WhatTheFactoryMakesIsWrittenReadableOrRefused)
{
    int roundTrips = 0;
    int blanks = 0;
    for (int library = 1; library <= kvo::GlobalObjectFactory::MaximumFactoryId; ++library) {
        for (uint32_t low = 0; low <= 0xFFFF; ++low) {
            const uint32_t uid = (static_cast<uint32_t>(library) << 16) | low;
            std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(uid, false));
            if (!made)
                continue;
            // An Array is a document's root; any other storable is held as the element "object"
            // of a plain Array.
            SmartItem<Array> root;
            auto* array = dynamic_cast<Array*>(made.get());
            auto* storable = dynamic_cast<kvo::base::Storable*>(made.get());
            const bool wrapped = array == nullptr;
            if (array) {
                made.release();
                root = array;
            } else if (storable) {
                made.release();
                root = new Array;
                root->addStorable(L"object", SmartItem<kvo::base::Storable>(storable), kvo::Iid::none());
            } else {
                continue;
            }
            const auto blank = notStorableBlanks.find(uid);
            if (blank != notStorableBlanks.end()) {
                if (blank->second == Blank::Fatal)
                    EXPECT_THROW(written(root), kvo::FatalException) << hexOf(uid);
                else
                    EXPECT_THROW(written(root), kvo::Exception) << hexOf(uid);
                ++blanks;
                continue;
            }
            std::string bytes;
            ASSERT_NO_THROW(bytes = written(root)) << hexOf(uid);
            SmartItem<Array> read;
            ASSERT_NO_THROW(read = kvo::test::readStored(bytes)) << hexOf(uid);
            EXPECT_EQ(classOf(read, wrapped), uid) << hexOf(uid);
            EXPECT_EQ(written(read), bytes) << hexOf(uid);
            ++roundTrips;
        }
    }
    EXPECT_EQ(blanks, static_cast<int>(notStorableBlanks.size()));
    EXPECT_GE(roundTrips, 100);
}
