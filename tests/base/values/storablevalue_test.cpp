/*
 * Checks how values and arrays hold a Storable object, and how references into an array are set
 * up. Counter, a minimal stored object with one number, shows whether an operation shares the live
 * object, copies it or updates it in place through its array form. The later tests cover
 * ArrayElementReferenceRetriever, which links its own copy of a reference, and the defaults of
 * ReferenceInfo.
 */
#include "tests/base/arraytestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referenceretriever.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;
using kvo::test::thrownBy;

namespace {

const kvo::Iid none = kvo::Iid::none();

// A stored object with one number under "n".
class Counter : public Storable
{
public:
    explicit Counter(int32_t n = 0) : m_n(n) {}
    uint32_t getUid() const override { return 0x50003; }
    // Answers for its own uid first and then asks the base class, so the uids of its ancestors
    // match as well.
    bool isSubclassOf(uint32_t uid) const override { return uid == 0x50003 || Storable::isSubclassOf(uid); }
    SmartItem<Storable> createClone() const override { return SmartItem<Storable>(new Counter(m_n)); }
    // Writes the number under the same name fromArray reads; changing one of the two alone breaks
    // the round trip.
    void fillArray(Array& array) override { array.addInt(L"n", m_n, kvo::Iid::none()); }
    void fromArray(const Array& array, bool) override { m_n = const_cast<Array&>(array).getInt(L"n"); }
    int compare(const Storable& other) const override
    {
        // The cast is unchecked, so other must be a Counter. The result is 2 or -2 for differing
        // content, never 1.
        const int32_t n = static_cast<const Counter&>(other).m_n;
        return m_n == n ? 0 : (m_n < n ? -2 : 2);
    }
    int32_t m_n;
};

} // namespace

TEST(StorableValue, TextFormsCopiesAndArrayForm)
{
    const SmartItem<Storable> counter(new Counter(7));
    StorableValue value(counter);
    // The text is "Storable" followed by the uid in decimal: 0x50003 is 5 * 65536 + 3 = 327683.
    EXPECT_EQ(value.toString(), "Storable327683");
    EXPECT_EQ(value.toWString(), L"Storable327683");
    EXPECT_NO_THROW(value.fromString("anything", false));
    EXPECT_TRUE(thrownBy([&] { value.toInt(false); }).matchesAll(&msg::CanNotConvert, &FNC_toInt, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(value.needsArrayElementNode());

    // newValueType clones the object, so the pointer differs while the content compares equal.
    // cloneShallow below shares the object instead.
    std::unique_ptr<ValueType> copy(value.newValueType());
    EXPECT_NE(copy->getStorable().get(), counter.get());
    EXPECT_EQ(copy->compare(value), 0);
    std::unique_ptr<ValueType> shared(value.cloneShallow());
    EXPECT_EQ(shared->getStorable().get(), counter.get());

    const SmartItem<Array> form = value.toArray(false);
    EXPECT_EQ(form->getStorableUid(), 0x50003u);
    EXPECT_EQ(form->getInt(L"n"), 7);
    form->setInt(L"n", 9, none);
    // Writes into the object already held instead of replacing it, which is why the 9 can be read
    // through counter.
    value.fromArray(*form, false);
    EXPECT_EQ(static_cast<Counter&>(*counter).m_n, 9);

    // A derived value holds no object, so its text has no uid.
    std::unique_ptr<ValueType> empty(value.newDerivedValueType());
    EXPECT_EQ(empty->toString(), "Storable");
}

TEST(StorableValue, ArrayKeepsTheLiveObjectAndUpdatesItFromItsArrayForm)
{
    const SmartItem<Array> target(new Array);
    const SmartItem<Storable> counter(new Counter(1));
    target->addStorable(L"c", counter, none);
    EXPECT_EQ(target->getStorable(L"c").get(), counter.get());

    const SmartItem<Array> updates(new Array);
    // The update brings an array form under the name of a live object. The object stays in place
    // and takes over the 5, so other holders of counter see the change.
    updates->addArray(L"c", Counter(5).toArray(), none);
    EXPECT_EQ(target->update(*updates, false, false, false, none), 1);
    EXPECT_EQ(static_cast<Counter&>(*counter).m_n, 5);
}

TEST(ReferenceRetriever, KeepsItsOwnCopyAndLeavesTheSourceAlone)
{
    const SmartItem<Array> root(new Array);
    root->addInt(L"t", 1, none);
    // Given usage 1 and never linked. The retriever links its own copy under usage 3, so the link
    // count of "t" is asked for that usage.
    ArrayElementReference source(TypeInfo(ValueTypeCode::Int, int16_t{0}), WStringPath(L"t", L"."), root.get(), 1);
    ArrayElementReferenceRetriever retriever(source);
    EXPECT_FALSE(source.isLinked());
    EXPECT_TRUE(retriever.getReference().isLinked());
    EXPECT_EQ(retriever.getReference().getUsage(), 3);
    EXPECT_EQ(root->getLinkCount(L"t", 3), 1);
    std::unique_ptr<ArrayElementReferenceRetriever> copy(retriever.createClone());
    EXPECT_TRUE(copy->getReference().isLinked());

    // There is no "x" in the root. The copy then stays unlinked, and building the retriever does
    // not throw.
    ArrayElementReference nowhere(TypeInfo(), WStringPath(L"x", L"."), root.get(), 1);
    EXPECT_FALSE(ArrayElementReferenceRetriever(nowhere).getReference().isLinked());
}

TEST(ReferenceInfo, DefaultsAndTypeInformation)
{
    ReferenceInfo info;
    EXPECT_EQ(info.separator, L".");
    EXPECT_EQ(info.usage, 1);
    info.uid = 0x20018;
    info.type = 151;
    // With a uid set, the type information consists of uid and type. After the reset to uid 0 it
    // is built from type and quantity id, where int16_t selects the matching constructor.
    EXPECT_TRUE(info.getTypeInfo() == TypeInfo(0x20018u, 151));
    info.reset();
    EXPECT_EQ(info.uid, 0);
    info.type = 121;
    info.quantityId = 3;
    EXPECT_TRUE(info.getTypeInfo() == TypeInfo(121, int16_t{3}));
}
