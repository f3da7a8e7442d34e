/*
 * Supplies two small test classes, a factory function that makes them by uid, and a fixture for
 * tests that turn placeholders into objects. SetUp registers the factory and creates the list and
 * the log. A test then sets versions with setVersions and builds its input with placeholders.
 */
#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/iid.h"
#include "tests/base/transitiontestsupport.h"

#include <initializer_list>
#include <string>

namespace kvo::test {

constexpr uint32_t testStorableUid = 0x960001;
constexpr uint32_t testCustomizableUid = 0x960002;
// Has the same upper part as the two uids above but no branch in makeTestObject, which returns
// null for it.
constexpr uint32_t unknownUid = 0x960099;

// A storable that keeps one number.
class TestStorable : public base::Storable
{
public:
    uint32_t getUid() const override { return testStorableUid; }
    base::SmartItem<base::Storable> createClone() const override { return new TestStorable(); }
    void fillArray(base::Array& array) override { array.addInt(L"value", m_value, Iid::none()); }
    void fromArray(const base::Array& array, bool) override
    {
        // Reads under the key that fillArray writes; the two must stay equal for the number to
        // survive a round trip.
        m_value = const_cast<base::Array&>(array).getInt(L"value");
    }
    int m_value = 0;
};

// A customizable of its own class that knows when it was initialised.
class TestCustomizable : public base::Customizable
{
public:
    uint32_t getUid() const override { return testCustomizableUid; }
    void onInitialize() override { m_initialised = true; }
    bool m_initialised = false;
};

inline Identifiable* makeTestObject(uint32_t uid)
{
    if (uid == testStorableUid)
        return new TestStorable();
    // The cast fixes the base through which the object becomes an Identifiable.
    if (uid == testCustomizableUid)
        return static_cast<base::LinkParentBase*>(new TestCustomizable());
    return nullptr;
}

// Version tables registered, the test classes known to the factory.
class ReadTreeTest : public TransitionTest
{
protected:
    void SetUp() override
    {
        TransitionTest::SetUp();
        // 0x96 is the upper part of the test uids: 0x960001 >> 16 = 0x96. A test uid with another
        // upper part would not fit this registration.
        GlobalObjectFactory::registerPredefinedFactory(&makeTestObject, 0x96);
        m_list = new base::ArrayDependencyList();
        m_log = new base::LogHistory(2000);
    }

    // An Array of Nil elements with the given identifiers (placeholders of the reader).
    static base::SmartItem<base::Array> placeholders(std::initializer_list<const wchar_t*> identifiers)
    {
        base::SmartItem<base::Array> array(new base::Array());
        for (const wchar_t* identifier : identifiers)
            array->addNil(identifier, Iid::none());
        return array;
    }

    void setVersions(unsigned root, const VersionNumber& std, const VersionNumber& scd)
    {
        base::ArrayVersions versions;
        versions.rootAddress = root;
        versions.std = std;
        versions.scd = scd;
        m_list->setVersions(versions);
    }

    base::SmartItem<base::ArrayDependencyList> m_list;
    base::SmartItem<base::LogSequence> m_log;
};

} // namespace kvo::test
