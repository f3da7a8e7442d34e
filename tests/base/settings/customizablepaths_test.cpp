/*
 * Checks how a Customizable describes itself through its place in an owner tree, and how the type
 * lists it hands out behave as values. The tests build small trees with addArray, then ask a child
 * for its type info list or its display path. The TypeInfoList tests need no tree: they cover
 * copies that share records, the search for a common record, and the round trip through the stored
 * Array form.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace kvo::base;

namespace {

const kvo::Iid none = kvo::Iid::none();

// A record that shows a name in display paths when it has one.
class Named : public Customizable
{
public:
    explicit Named(std::wstring name) : m_name(std::move(name)) {}
    Named(const Named& source, CopyInfo* info) : Customizable(source, info), m_name(source.m_name) {}

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override
    {
        return SmartItem<Customizable>(new Named(*this, info));
    }
    DisplayName getDisplayName_L() const override { return DisplayName(m_name); }

private:
    std::wstring m_name;
};

// Brackets mark where a component starts and ends, so an empty name shows up as "[]" instead of
// vanishing from the text.
std::wstring namesOf(const DisplayPath& path)
{
    std::wstring text;
    for (unsigned i = 0; i < path.getSize(); ++i)
        text += L"[" + path.getComponent(i).getName() + L"]";
    return text;
}

} // namespace

TEST(CustomizableTypeInfo, ListIsEmptyWithoutOwnerAndNamesTheClassWithOne)
{
    const SmartItem<Customizable> lonely(new Customizable);
    const TypeInfoList empty = lonely->getTypeInfoList();
    EXPECT_TRUE(empty.isEmpty());

    const SmartItem<Array> owner(new Array);
    const SmartItem<Named> child(new Named(L"child"));
    owner->addArray(L"child", child, none);
    // Named does not override its uid, so the record names Customizable as the class, paired with
    // the Array value type under which the owner holds it.
    const TypeInfoList list = child->getTypeInfoList();
    ASSERT_EQ(list.getSize(), 1u);
    EXPECT_TRUE(list.get(0) == TypeInfo(Uid::Customizable, ValueTypeCode::Array));
}

TEST(CustomizableDisplayPath, EmptyNamesAreLeftOutAndNamesAreShown)
{
    const SmartItem<Customizable> root(new Customizable);
    const SmartItem<Named> named(new Named(L"Probe"));
    const SmartItem<Named> unnamed(new Named(L""));
    // The tree is root, then named, then unnamed. Both root and unnamed lack a name, so the path
    // from unnamed has two places where an empty component could slip in.
    root->addArray(L"n", named, none);
    named->addArray(L"u", unnamed, none);

    DisplayPath fromNamed;
    named->determineDisplayPath(fromNamed, nullptr);
    DisplayPath fromUnnamed;
    unnamed->determineDisplayPath(fromUnnamed, nullptr);

    // A search is used instead of an exact comparison, so the test does not depend on what else
    // the path contains.
    EXPECT_NE(namesOf(fromNamed).find(L"[Probe]"), std::wstring::npos) << namesOf(fromNamed);
    EXPECT_EQ(namesOf(fromUnnamed).find(L"[]"), std::wstring::npos) << namesOf(fromUnnamed);
    EXPECT_EQ(named->getDisplayName().getName(), L"Probe");
    EXPECT_TRUE(root->getDisplayName().isEmpty());
}

TEST(TypeInfoList, CopiesShareUntilOneChanges)
{
    const TypeInfo first(Uid::Customizable, ValueTypeCode::Array);
    const TypeInfo second(ValueTypeCode::Double, int16_t{1});
    TypeInfoList list(first);
    TypeInfoList copy(list);
    // The first change to the copy has to separate it from the list: list stays at one record
    // while copy goes to two. The later clear must not reach list either.
    copy.add(second);
    EXPECT_EQ(list.getSize(), 1u);
    EXPECT_EQ(copy.getSize(), 2u);
    copy.clear();
    EXPECT_TRUE(list.contains(first));
    EXPECT_FALSE(list.contains(second));

    TypeInfoList other;
    // The order is reversed on purpose: first stands at position 1 here but at position 0 in list,
    // so a match must not depend on equal positions.
    other.add(second);
    other.add(first);
    // The caller owns the returned record. The pointer is null when the lists have nothing in
    // common, as with the empty list below.
    const std::unique_ptr<TypeInfo> common = list.getFirstCommonTypeInfo(other);
    ASSERT_TRUE(common);
    EXPECT_TRUE(*common == first);
    EXPECT_FALSE(list.getFirstCommonTypeInfo(TypeInfoList()));
}

TEST(TypeInfoList, StoredFormReadsBackInOrder)
{
    TypeInfoList list;
    list.add(TypeInfo(ValueTypeCode::Double, int16_t{1}));
    list.add(TypeInfo(Uid::Structured, ValueTypeCode::Array));
    const SmartItem<Array> stored = list.toArray();
    ASSERT_EQ(stored->getSize(), 2u);
    // A record is stored as a nested array, with its value type code under "type".
    EXPECT_EQ(stored->getArray(0u)->getInt(L"type"), ValueTypeCode::Double);

    // The list starts with an unrelated record to show that reading replaces the content:
    // appending would give three records, not two.
    TypeInfoList read(TypeInfo(ValueTypeCode::Int, int16_t{0}));
    TypeInfoList sharing(read);
    read.fromArray(*stored, false);
    ASSERT_EQ(read.getSize(), 2u);
    EXPECT_TRUE(read.get(0) == list.get(0));
    EXPECT_TRUE(read.get(1) == list.get(1));
    EXPECT_EQ(sharing.getSize(), 1u);   // the list it shared with keeps its record
}
