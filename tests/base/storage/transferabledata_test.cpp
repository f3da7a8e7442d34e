/*
 * Exercises a holder that carries a text together with an array, a storable, a value or a
 * cloneable data object. Setting new content also drops the parts that the new content does not
 * supply, and an array, storable or reference value fills a second part besides the value itself.
 * Objects passed as raw pointers belong to the holder from then on, while the getters ending in
 * Copy return objects the caller must delete. Arrays and storables are shared through SmartItem.
 * The instance count in Note shows when held data is deleted.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/storage/transferabledata.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/uid.h"
#include "kvo/cloneable.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Counts its live instances, so a test sees when the holder deleted it.
class Note : public kvo::Cloneable
{
public:
    Note() { ++s_alive; }
    ~Note() override { --s_alive; }
    uint32_t getUid() const override { return 0x50010; }
    bool isSubclassOf(uint32_t uid) const override { return uid == 0x50010 || Cloneable::isSubclassOf(uid); }
    // Uses the default constructor so that the clone is counted too. The destructor counts down
    // for every instance, so an uncounted one would make s_alive too small.
    Note* createClone() const override { return new Note; }
    // Shared by all tests of the process. A test that left a Note alive would spoil the absolute
    // counts in the next one.
    static inline int s_alive = 0;
};

// The smallest possible storable: it has a uid of its own to ask for and no content to convert.
class Sample : public Storable
{
public:
    uint32_t getUid() const override { return 0x50011; }
    bool isSubclassOf(uint32_t uid) const override { return uid == 0x50011 || Storable::isSubclassOf(uid); }
    SmartItem<Storable> createClone() const override { return SmartItem<Storable>(new Sample); }
    void fillArray(Array&) override {}
    void fromArray(const Array&, bool) override {}
};

} // namespace

TEST(DefaultTransferableData, EachSetterLeavesExactlyTheTextOfItsChain)
{
    DefaultTransferableData data;
    EXPECT_FALSE(data.isValid());
    EXPECT_EQ(data.getText(), L"");

    data.setText(L"y");
    SmartItem<Array> array(new Array());
    // The text "y" is set beforehand so that "x" proves a replacement and not just a first
    // assignment.
    data.setArray(array, L"x");
    EXPECT_EQ(data.getText(), L"x");
    EXPECT_EQ(data.getArray().get(), array.get());
    EXPECT_FALSE(data.getStorable());

    data.setArrayAndData(array, new Note, L"a");
    // A uid of 0 accepts any class, and false leaves out the check of the references inside the
    // array.
    EXPECT_TRUE(data.hasArray(0, false));
    EXPECT_TRUE(data.hasData(0x50010));
    EXPECT_FALSE(data.hasValue(0));

    // The array and the Note from the previous call both go. Without data the data uid is 0, and
    // the count shows that the Note was deleted and not merely forgotten.
    data.setStorable(SmartItem<Storable>(new Sample), L"s");
    EXPECT_EQ(data.getStorableUid(), 0x50011);
    EXPECT_FALSE(data.getArray());
    EXPECT_EQ(data.getDataUid(), 0);
    EXPECT_EQ(Note::s_alive, 0);
}

TEST(DefaultTransferableData, SetTextDeletesHeldData)
{
    DefaultTransferableData data;
    data.setData(new Note, L"note");
    EXPECT_EQ(Note::s_alive, 1);
    std::unique_ptr<kvo::Cloneable> copy(data.getDataCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getUid(), 0x50010u);
    // The copy is counted as well. If it were still alive, s_alive would be 1 after setText even
    // though the held Note is gone.
    copy.reset();

    data.setText(L"plain");
    EXPECT_EQ(Note::s_alive, 0);
    EXPECT_EQ(data.getDataCopy(), nullptr);
    EXPECT_EQ(data.getText(), L"plain");
}

TEST(DefaultTransferableData, SettingTheHeldDataAgainKeepsIt)
{
    DefaultTransferableData data;
    auto* note = new Note;
    data.setData(note, L"1");
    // Deleting the old data without comparing the pointers would destroy the object being set and
    // leave the holder with a dangling pointer.
    data.setData(note, L"2");
    EXPECT_EQ(Note::s_alive, 1);
    EXPECT_TRUE(data.hasData(0));
    data.clear();
    EXPECT_EQ(Note::s_alive, 0);
}

TEST(DefaultTransferableData, ValueTextIsTheGivenTextOrTheValuesOwn)
{
    DefaultTransferableData data;
    // An empty text asks for the value's own text. A text that is given wins, as the next call
    // shows.
    data.setValue(new WString(L"from value"), L"");
    EXPECT_EQ(data.getText(), L"from value");
    data.setValue(new WString(L"from value"), L"given");
    EXPECT_EQ(data.getText(), L"given");
    EXPECT_TRUE(data.hasValue(ValueTypeCode::WString));
    EXPECT_FALSE(data.hasValue(ValueTypeCode::Int));
    EXPECT_TRUE(data.hasValue(0));

    // The argument is a temporary, so the holder has to keep a copy of its own.
    data.setValueCopy(Int(42), L"", false);
    EXPECT_EQ(data.getText(), L"42");
    TypeInfoList types;
    types.add(WString(L"").getTypeInfo());
    // One fitting entry in the list is enough. With WString alone the held Int is refused, and
    // once Int is added it is accepted.
    EXPECT_FALSE(data.hasValueOfType(types));
    types.add(Int(0).getTypeInfo());
    EXPECT_TRUE(data.hasValueOfType(types));
}

TEST(DefaultTransferableData, StorableValueAlsoHoldsItsStorable)
{
    DefaultTransferableData data;
    const SmartItem<Storable> sample(new Sample);
    data.setValue(new StorableValue(sample), L"s");
    // The storable inside the value is shared, not cloned, so the pointers are equal.
    EXPECT_EQ(data.getStorable().get(), sample.get());
    EXPECT_TRUE(data.hasStorable(0x50011));
    EXPECT_FALSE(data.hasStorable(0x50012));
    std::unique_ptr<ValueType> copy(data.getValueCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getType(), ValueTypeCode::Storable);
    EXPECT_EQ(copy->getStorableUid(), 0x50011u);
}

TEST(DefaultTransferableData, ArrayValueAlsoHoldsItsArray)
{
    DefaultTransferableData data;
    SmartItem<Array> array(new Array());
    data.setValueAndData(new ArrayValue(array), new Note, L"a");
    EXPECT_EQ(data.getArray().get(), array.get());
    EXPECT_TRUE(data.hasValue(ValueTypeCode::Array));
    EXPECT_TRUE(data.hasData(0));
    EXPECT_EQ(data.getText(), L"a");
    // The array came in through the value, and both are dropped together with the Note.
    data.setText(L"t");
    EXPECT_FALSE(data.getArray());
    EXPECT_FALSE(data.hasValue(0));
    EXPECT_EQ(Note::s_alive, 0);
}

TEST(DefaultTransferableData, ArrayCopyIsIndependentOfTheSource)
{
    SmartItem<Array> source(new Array());
    source->addInt(L"n", 1, none);
    DefaultTransferableData data;
    // Both arguments are copied. The temporary Note is gone after this statement, while the holder
    // still has data of that class at the end.
    data.setArrayCopyAndData(*source, Note(), L"c", false);
    // Changing the source after the call shows the separation: the held array still has 1.
    source->setInt(L"n", 2, none);
    ASSERT_TRUE(data.getArray());
    EXPECT_NE(data.getArray().get(), source.get());
    EXPECT_EQ(data.getArray()->getInt(L"n"), 1);
    EXPECT_TRUE(data.hasData(0x50010));
}

TEST(DefaultTransferableData, HasDataOfMatchesEitherUid)
{
    // Two zeros accept any data, but a zero beside another uid does not: {0, 0x50099} is false for
    // a held Note. Otherwise one matching uid of the two is enough, in either place.
    const struct { int a; int b; bool held; } cases[] = {
        {0, 0, true},
        {0x50010, 0, true},
        {0x50099, 0, false},
        {0x50099, 0x50010, true},
        {0x50099, 0x50098, false},
        {0, 0x50099, false},
        {0, 0x50010, true},
    };
    DefaultTransferableData data;
    // With nothing held even the pair of zeros gives false.
    for (const auto& c : cases)
        EXPECT_FALSE(data.hasDataOf(c.a, c.b));
    data.setData(new Note, L"n");
    for (const auto& c : cases)
        EXPECT_EQ(data.hasDataOf(c.a, c.b), c.held) << std::hex << c.a << " " << c.b;
}

TEST(DefaultTransferableData, ClearEmptiesEveryPart)
{
    DefaultTransferableData data;
    // This one call fills the text, the value, the array and the data, so clear has four parts to
    // empty.
    data.setValueAndData(new ArrayValue(SmartItem<Array>(new Array())), new Note, L"a");
    data.clear();
    EXPECT_FALSE(data.isValid());
    EXPECT_EQ(data.getText(), L"");
    EXPECT_FALSE(data.getArray());
    EXPECT_FALSE(data.getStorable());
    EXPECT_EQ(data.getDataCopy(), nullptr);
    EXPECT_EQ(data.getValueCopy(), nullptr);
    EXPECT_FALSE(data.hasArray(0, false));
    EXPECT_EQ(Note::s_alive, 0);
}

TEST(DefaultTransferableData, ArrayCheckFindsADanglingReferenceInANestedArray)
{
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> nested(new Array);
    root->addInt(L"ok", 1, none);
    root->addArray(L"n", nested, none);
    ReferenceValue* good = new ReferenceValue;
    // The base is the root, so the path "ok" is looked up there and not in the nested array, which
    // has no such element.
    good->getReference().setBase(root.get());
    good->fromWString(L"ok", false);
    nested->addValue(L"good", good, none);

    DefaultTransferableData data;
    data.setArray(root, L"r");
    EXPECT_TRUE(data.hasArray(0, true));
    EXPECT_TRUE(data.hasArray(static_cast<int>(Uid::Array), true));
    EXPECT_FALSE(data.hasArray(0x50011, false));

    ReferenceValue* dangling = new ReferenceValue;
    dangling->getReference().setBase(root.get());
    dangling->fromWString(L"nowhere", false);
    // The holder shares the array, so an element added after setArray is seen by the next check.
    nested->addValue(L"bad", dangling, none);
    // The root itself holds no reference. The result can only be false if the check goes down into
    // the nested array.
    EXPECT_FALSE(data.hasArray(0, true));
    EXPECT_TRUE(data.hasArray(0, false));
}

// Before a reference value is copied, the reference is resolved where it can be and its link
// confirmed: the copy then points at the same element.
TEST(DefaultTransferableData, ReferenceValueIsLinkedBeforeItsReferenceIsCopied)
{
    const SmartItem<Array> root(new Array);
    root->addInt(L"target", 7, none);
    ReferenceValue* resolvable = new ReferenceValue;
    resolvable->getReference().setBase(root.get());
    resolvable->fromWString(L"target", false);
    // Giving the path does not link the reference yet, so the link seen further down must come
    // from setValue.
    ASSERT_FALSE(resolvable->getReference().isLinked());

    DefaultTransferableData data;
    data.setValue(resolvable, L"r");
    EXPECT_TRUE(resolvable->getReference().isLinked());
    // For a reference value the data part holds a copy of its Reference, which is what the cast
    // below finds.
    std::unique_ptr<kvo::Cloneable> copy(data.getDataCopy());
    const auto* reference = dynamic_cast<const Reference*>(copy.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->isLinked());
    // Compares the elements' addresses: original and copy lead to the same element, not to equal
    // ones.
    EXPECT_EQ(reference->getLinkedItem(), resolvable->getReference().getLinkedItem());

    // One that cannot be resolved is copied as it stands, with its path.
    ReferenceValue* dangling = new ReferenceValue;
    dangling->getReference().setBase(root.get());
    dangling->fromWString(L"nowhere", false);
    data.setValue(dangling, L"d");
    // This deletes the earlier copy, to which reference still points, so the pointer has to be
    // fetched again before it is used.
    copy.reset(data.getDataCopy());
    reference = dynamic_cast<const Reference*>(copy.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_FALSE(reference->isLinked());
    EXPECT_EQ(reference->getPath().toWString(), L"nowhere");
}
