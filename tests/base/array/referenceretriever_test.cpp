/*
 * Checks linking a result reference to the settings object that a source reference leads to. A
 * small tree supplies the source, and link() receives a list of acceptable types, a usage number
 * and the reference to fill. One test follows a successful link, the other the cases in which
 * link() returns false and the result stays unlinked.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referenceretriever.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;

namespace {

const kvo::Iid none = kvo::Iid::none();
const TypeInfo settingsType(Uid::Customizable, ValueTypeCode::Array);

// A root holding a settings object under "s" and a number under "i".
struct Tree
{
    Tree()
    {
        root->addArray(L"s", settings, none);
        root->addInt(L"i", 3, none);
    }

    std::unique_ptr<ArrayElementReference> referenceTo(const wchar_t* identifier)
    {
        return root->getReferenceTo(root->getIndex(identifier), ReferenceOptions());
    }

    SmartItem<Array> root{new Array};
    SmartItem<Customizable> settings{new Customizable};
};

} // namespace

TEST(ArrayElementReferenceRetrieverLink, RefersToTheSettingsObjectWithTheWantedTypeAndUsage)
{
    Tree tree;
    const std::unique_ptr<ArrayElementReference> source = tree.referenceTo(L"s");
    ArrayElementReferenceRetriever retriever(*source);
    TypeInfoList wanted;
    // The Int entry does not match the settings object, so success shows that the search goes on
    // past the first entry.
    wanted.add(TypeInfo(ValueTypeCode::Int, int16_t{0}));
    wanted.add(settingsType);

    // The result starts with usage 1 and link() is asked for 2, so the usage check below proves
    // that the value comes from the call.
    ArrayElementReference result(tree.root.get(), 1);
    ASSERT_TRUE(retriever.link(wanted, 2, result));

    EXPECT_EQ(result.getPath().toWString(), L"s");
    EXPECT_EQ(result.getUsage(), 2);
    EXPECT_TRUE(result.getTypeInfo() == settingsType);
    EXPECT_EQ(result.getItem(), tree.root->getLink(L"s"));
}

TEST(ArrayElementReferenceRetrieverLink, FalseWithoutAWantedTypeASettingsObjectOrALink)
{
    Tree tree;
    ArrayElementReference result(tree.root.get(), 1);
    TypeInfoList wanted(settingsType);

    // Has the same Array type code as the settings object but another uid, so the code alone must
    // not count as a match.
    TypeInfoList other(TypeInfo(Uid::Structured, ValueTypeCode::Array));
    const std::unique_ptr<ArrayElementReference> toSettings = tree.referenceTo(L"s");
    EXPECT_FALSE(ArrayElementReferenceRetriever(*toSettings).link(other, 1, result));

    const std::unique_ptr<ArrayElementReference> toNumber = tree.referenceTo(L"i");
    EXPECT_FALSE(ArrayElementReferenceRetriever(*toNumber).link(wanted, 1, result));

    const ArrayElementReference nowhere(settingsType, WStringPath(L"missing", L"."), tree.root.get(), 1);
    EXPECT_FALSE(ArrayElementReferenceRetriever(nowhere).link(wanted, 1, result));
    // All three attempts share one result, so this also shows that none of them left a link
    // behind.
    EXPECT_FALSE(result.isLinked());
}
