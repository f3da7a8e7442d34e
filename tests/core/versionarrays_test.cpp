/*
 * Checks the conversion of version numbers, software modules and module lists to arrays and back.
 * A version number becomes four named bytes, a module becomes its id plus such an array under vrm,
 * and a list becomes unnamed module entries. Each form is read back and compared with what was
 * written.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/versionarrays.h"

#include <gtest/gtest.h>

#include <vector>

using kvo::SoftwareModule;
using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;

TEST(VersionArrays, VersionNumberForm)
{
    const SmartItem<Array> array = kvo::versionNumberToArray({2, 1, 3, 17});
    ASSERT_EQ(array->getSize(), 4u);
    const wchar_t* keys[] = {L"version", L"release", L"modification", L"build"};
    const unsigned values[] = {2, 1, 3, 17};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(array->getId(i), keys[i]);
        EXPECT_EQ(array->getType(i), kvo::base::ValueTypeCode::UChar);
        EXPECT_EQ(array->getUChar(i), values[i]);
    }
    EXPECT_EQ(kvo::readVersionNumber(*array), VersionNumber(2, 1, 3, 17));
}

TEST(VersionArrays, MissingBytesReadAsZero)
{
    // Build is left out, and the reader puts 0 in its place instead of failing.
    SmartItem<Array> array(new Array);
    array->addUChar(L"version", 2, kvo::Iid::none());
    array->addUChar(L"release", 1, kvo::Iid::none());
    array->addUChar(L"modification", 3, kvo::Iid::none());
    EXPECT_EQ(kvo::readVersionNumber(*array), VersionNumber(2, 1, 3, 0));
}

TEST(VersionArrays, SoftwareModuleFormRoundTrips)
{
    // The id is stored unsigned: -1 is kept as 65535 and has to come back as -1.
    for (const SoftwareModule& module : {SoftwareModule(4, {1, 5, 0, 2}), SoftwareModule(-1, {255, 0, 0, 9})}) {
        const SmartItem<Array> array = kvo::softwareModuleToArray(module);
        ASSERT_EQ(array->getSize(), 2u);
        EXPECT_EQ(array->getId(0), L"moduleId");
        EXPECT_EQ(array->getType(0), kvo::base::ValueTypeCode::UInt);
        EXPECT_EQ(array->getUInt(0), static_cast<uint16_t>(module.getId()));
        EXPECT_EQ(array->getId(1), L"vrm");
        EXPECT_EQ(array->getType(1), kvo::base::ValueTypeCode::Array);

        SoftwareModule read(kvo::noSoftwareModule);
        kvo::readSoftwareModule(read, *array);
        EXPECT_EQ(read.getId(), module.getId());
        EXPECT_EQ(read.getVersion(), module.getVersion());
    }
}

TEST(VersionArrays, ModuleWithoutVersionIsRefused)
{
    // One array lacks vrm, the other holds a number there. Both must throw before module is
    // touched, so 9 and 1.2.3-4 survive although the moduleId 4 is readable.
    SmartItem<Array> missing(new Array);
    missing->addUInt(L"moduleId", 4, kvo::Iid::none());
    SmartItem<Array> wrongType(new Array);
    wrongType->addUInt(L"moduleId", 4, kvo::Iid::none());
    wrongType->addUInt(L"vrm", 7, kvo::Iid::none());
    for (const SmartItem<Array>& array : {missing, wrongType}) {
        SoftwareModule module(9, {1, 2, 3, 4});
        EXPECT_THROW(kvo::readSoftwareModule(module, *array), kvo::Exception) << array->getSize();
        EXPECT_EQ(module.getId(), 9);
        EXPECT_EQ(module.getVersion(), VersionNumber(1, 2, 3, 4));
    }
}

TEST(VersionArrays, ModuleListKeepsItsOrder)
{
    const std::vector<SoftwareModule> modules = {{2, {1, 5, 0, 2}}, {4, {1, 5, 0, 2}}, {6, {1, 0, 0, 1}}};
    const SmartItem<Array> array = kvo::softwareModulesToArray(modules);
    ASSERT_EQ(array->getSize(), 3u);
    // List entries are told apart by place alone, without an identifier.
    EXPECT_FALSE(array->hasId(0));

    // One entry is there beforehand: reading appends to the vector, so the three modules follow at
    // indexes 1 to 3.
    std::vector<SoftwareModule> read = {SoftwareModule(1, {0, 1, 0, 0})};
    kvo::readSoftwareModules(read, *array);
    ASSERT_EQ(read.size(), 4u);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        EXPECT_EQ(read[i + 1].getId(), modules[i].getId());
        EXPECT_EQ(read[i + 1].getVersion(), modules[i].getVersion());
    }
}
