/*
 * Covers the links between tree nodes and the children that refer to them. A LinkParent lists its
 * LinkChild objects and each child knows its parent, and both sides have to agree through
 * attaching, moving, copying and destruction. Events go down from a parent through onNotify, and
 * an ArrayElementChild hands what it hears to the owner set on it, through onNotifyBack. The later
 * tests attach such children to the nodes of Array elements and watch the events at listeners of
 * the Array and at the owners.
 */
#include "tests/base/arraytestsupport.h"
#include "tests/base/logcapture.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/array/linkchild.h"
#include "kvo/base/array/linkparent.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/cast.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;
using kvo::test::ChangeRecorder;
using kvo::test::thrownBy;

namespace {

const kvo::Iid null = kvo::Iid::null();

// The node of an object that owns link children: records what reaches it from below.
class OwnerNode : public PathNode
{
public:
    bool isSubclassOf(uint32_t) const override { return false; }
    PathNode* resolvePathFrom(const WStringPath&, unsigned) override { return nullptr; }
    PathNode* determineInternalPath(WStringPath&, const PathNode*) override { return nullptr; }
    void determineDisplayPath(DisplayPath&, const PathNode*) override {}
    PathNode* getParentNode() override { return nullptr; }
    void onNotifyBack(Event* event) override
    {
        // Both lists grow by one entry for each event, so equal positions belong together. An
        // event that is no ArrayChange is recorded as kind -1.
        if (event->isSubclassOf(0x2002B)) {
            auto& change = kvo::Cast::dynamicReferenceCast<ArrayChange>(*event);
            kinds.push_back(change.getKind());
            relayed.push_back(change.isRelayed());
        } else {
            kinds.push_back(-1);
            relayed.push_back(false);
        }
    }

    std::vector<int> kinds;
    std::vector<bool> relayed;
};

// A parent that is not part of any tree.
class FreeParent : public LinkParent
{
public:
    PathNode* resolvePathFrom(const WStringPath&, unsigned) override { return nullptr; }
    void notifyAll(Event* event)
    {
        // Marks the list as in use while it is walked, which is what lets a change made by a child
        // during the loop be noticed and logged.
        setBusy(true);
        // The number of children is read again at each step, so a child that leaves while notified
        // cannot drive the index past the end.
        for (int i = 0; i < getNumberOfChildren(); ++i)
            getChild(static_cast<unsigned>(i))->onNotify(event);
        setBusy(false);
    }
};

// A child that unlinks itself while it is notified.
class LeavingChild : public LinkChild
{
public:
    LeavingChild() : LinkChild(1, false) {}
    void onNotify(Event*) override { detach(true); }
};

// Finds the node of an element by a dotted path, such as r.[0] for the first element of the Array
// held in r. The plain pointer does not keep the element alive.
ArrayElementNode* nodeOf(Array& array, const wchar_t* path)
{
    return kvo::Cast::dynamicPointerCast<ArrayElementNode>(array.resolvePath(WStringPath(path, L".")));
}

} // namespace

TEST(LinkParent, AttachAndDetachKeepBothSidesConsistent)
{
    FreeParent first, second;
    LinkChild child(1, false);
    EXPECT_TRUE(child.attach(&first, true));
    // The result tells whether anything changed: attaching to the same parent again returns false
    // and does not list the child twice. The same holds for addChild.
    EXPECT_FALSE(child.attach(&first, true));
    EXPECT_EQ(first.getNumberOfChildren(), 1);
    EXPECT_FALSE(first.addChild(&child, true));
    EXPECT_EQ(first.getChild(0), &child);
    EXPECT_EQ(first.getChild(1), nullptr);

    // Attaching to another parent moves the child, so it has to vanish from the list of the first.
    EXPECT_TRUE(child.attach(&second, true));
    EXPECT_EQ(first.getNumberOfChildren(), 0);
    EXPECT_EQ(second.getNumberOfChildren(), 1);
    EXPECT_EQ(child.getParent(), &second);

    // Unlinking from the parent's side clears the child's pointer as well. Repeating it from
    // either side finds nothing to do and returns false.
    EXPECT_TRUE(second.removeChild(&child, true));
    EXPECT_EQ(child.getParent(), nullptr);
    EXPECT_FALSE(second.removeChild(&child, true));
    EXPECT_FALSE(child.detach(true));
}

TEST(LinkParent, DestroyingEitherSideUnlinks)
{
    // Declared outside the block, so it outlives the parent, while goner dies before the parent.
    // Both orders of destruction are covered this way.
    LinkChild survivor(2, false);
    {
        FreeParent parent;
        survivor.attach(&parent, true);
        {
            LinkChild goner(1, true);
            goner.attach(&parent, true);
            EXPECT_EQ(parent.getNumberOfChildren(), 2);
            // Counts only the children with the given usage: goner has 1 and survivor has 2.
            EXPECT_EQ(parent.countChildren(1), 1);
            EXPECT_EQ(parent.countChildren(2), 1);
        }
        EXPECT_EQ(parent.getNumberOfChildren(), 1);
    }
    EXPECT_EQ(survivor.getParent(), nullptr);
}

TEST(LinkParent, CopiedChildLinksToTheSameParent)
{
    FreeParent parent;
    LinkChild child(5, true);
    child.attach(&parent, true);
    // A clone takes over usage, base flag and the link itself, so the parent lists two children.
    // The object from makeNew instead starts unlinked and with usage 1.
    std::unique_ptr<LinkChild> copy(child.createClone());
    EXPECT_EQ(copy->getParent(), &parent);
    EXPECT_EQ(copy->getUsage(), 5);
    EXPECT_TRUE(copy->getBaseFlag());
    EXPECT_EQ(parent.getNumberOfChildren(), 2);
    std::unique_ptr<LinkChildBase> fresh(child.makeNew());
    EXPECT_EQ(fresh->getParent(), nullptr);
    EXPECT_EQ(fresh->getUsage(), 1);
}

TEST(LinkParent, ChangingTheListWhileNotifyingIsLoggedAndDone)
{
    kvo::test::LogCapture capture;
    FreeParent parent;
    LeavingChild child;
    child.attach(&parent, true);
    SmartItem<ArrayChange> event(new ArrayChange(ArrayChange::General, null, null, false));
    parent.notifyAll(event.get());
    // The change is carried out although it is reported: the child is gone after the loop.
    EXPECT_EQ(parent.getNumberOfChildren(), 0);
    // Internal errors are logged inside an item that carries the diagnostics.
    ASSERT_EQ(capture.entries().size(), 1u);
    const auto entry = capture.entries()[0];
    EXPECT_TRUE(entry.message == &msg::NotificationBusy || entry.causeMessage == &msg::NotificationBusy);
}

TEST(LinkParent, PathsOfChildrenAndBases)
{
    FreeParent parent;
    LinkChild orphan(1, false);
    WStringPath path;
    EXPECT_EQ(orphan.determineInternalPath(path, nullptr), nullptr);
    // A LinkParent ends the search itself: with no base, or with itself as base, it is the result
    // and adds nothing to the path.
    EXPECT_EQ(parent.determineInternalPath(path, nullptr), static_cast<PathNode*>(&parent));
    EXPECT_EQ(parent.determineInternalPath(path, &parent), static_cast<PathNode*>(&parent));
    EXPECT_EQ(path.getSize(), 0u);
    OwnerNode elsewhere;
    // A base that is not met on the way up is an error and not a null result, even for the orphan
    // that returned null without a base.
    const kvo::Exception error = thrownBy([&] { parent.determineInternalPath(path, &elsewhere); });
    EXPECT_TRUE(error.matchesAll(&msg::SpecifiedBaseNotFound, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(thrownBy([&] { orphan.determineInternalPath(path, &elsewhere); })
                    .matchesAll(&msg::SpecifiedBaseNotFound, nullptr, nullptr, nullptr, 0, 0));
    // The qualified name calls the version of the base class directly, without virtual dispatch.
    EXPECT_TRUE(thrownBy([&] { parent.LinkParentBase::getTypeInfo(); })
                    .matchesAll(&msg::FunctionMustBeImplementedByASubclass, nullptr, nullptr, nullptr, 0, 0));
}

TEST(LinkUsage, UsageAndBaseFlagShareOneByte)
{
    LinkUsage usage(5, true);
    EXPECT_EQ(usage.getUsage(), 5);
    EXPECT_TRUE(usage.getBaseFlag());
    // Each setter has to leave the other's bits alone: setting usage 3 keeps the flag, and
    // clearing the flag keeps the 3.
    usage.setUsage(3);
    EXPECT_TRUE(usage.getBaseFlag());
    usage.setBaseFlag(false);
    EXPECT_EQ(usage.getUsage(), 3);
    EXPECT_FALSE(usage.getBaseFlag());
}

// ---- Element nodes and element references

TEST(ArrayElementLinks, LinksOfAnnouncedUsagesSendLinkAndUnlink)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array(new Array);
    const std::wstring t = L"t";
    array->addElement(new Int(1), &t, null);
    recorder.listenTo(*array);
    ArrayElementNode* node = nodeOf(*array, L"t");
    ASSERT_NE(node, nullptr);

    ArrayElementChild dependency(3, false);
    // Usage 3 is counted as a link but not announced, so the recorder stays empty.
    dependency.attach(node, true);
    EXPECT_TRUE(recorder.entries().empty());
    EXPECT_EQ(array->getLinkCount(L"t"), 1);

    {
        ArrayElementChild reference(1, false);
        // Usage 1 is announced with the path of the element. The end of the block destroys the
        // reference, which sends the Unlink checked below and leaves only the dependency counted.
        reference.attach(node, true);
        ASSERT_EQ(recorder.entries().size(), 1u);
        EXPECT_EQ(recorder.entries()[0].kind, ArrayChange::Link);
        EXPECT_EQ(recorder.entries()[0].path, L"t");
        EXPECT_EQ(recorder.entries()[0].originator, null);
        EXPECT_EQ(array->getLinkCount(L"t", 1), 1);
    }
    EXPECT_EQ(recorder.kinds(), (std::vector<int>{ArrayChange::Link, ArrayChange::Unlink}));
    EXPECT_EQ(array->getLinkCount(0u), 1);
}

TEST(ArrayElementLinks, DestroyingANodeUnlinksEveryReferenceOnce)
{
    // Declared before the children and therefore destroyed after them, so a child always has a
    // living owner to report to.
    OwnerNode firstOwner, secondOwner;
    ArrayElementChild first(1, false), second(2, false);
    first.set(&firstOwner);
    second.set(&secondOwner);
    {
        const SmartItem<Array> array(new Array);
        array->addElement(new Int(1), nullptr, null);
        ArrayElementNode* node = nodeOf(*array, L"[0]");
        first.attach(node, true);
        second.attach(node, true);
        array->remove(0u, null);
        EXPECT_EQ(first.getParent(), nullptr);
        EXPECT_EQ(second.getParent(), nullptr);
    }
    // The references hear of the removal, then of their unlinking, once.
    const std::vector<int> expected{ArrayChange::Remove, ArrayChange::Unlink};
    // Checked after the Array is gone too, so its destruction must not have added a second Unlink.
    EXPECT_EQ(firstOwner.kinds, expected);
    EXPECT_EQ(secondOwner.kinds, expected);
}

TEST(ArrayElementLinks, DestroyingTheArrayUnlinksItsReferences)
{
    OwnerNode owner;
    ArrayElementChild reference(1, false);
    reference.set(&owner);
    {
        const SmartItem<Array> array(new Array);
        array->addElement(new Int(1), nullptr, null);
        reference.attach(nodeOf(*array, L"[0]"), true);
    }
    EXPECT_EQ(reference.getParent(), nullptr);
    // Destroying the whole Array announces no Remove for its elements; the reference hears only of
    // its own unlinking.
    EXPECT_EQ(owner.kinds, std::vector<int>{ArrayChange::Unlink});
}

TEST(ArrayElementLinks, ElementChangesReachTheReferencesOfTheElement)
{
    OwnerNode owner;
    ArrayElementChild reference(1, false);
    reference.set(&owner);
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> nested(new Array);
    const std::wstring n = L"n";
    root->addElement(new ArrayValue(nested), &n, null);
    nested->addElement(new Int(1), nullptr, null);
    reference.attach(nodeOf(*root, L"n"), true);
    // Drops what attaching may have left, so that only the changes made from here on are compared.
    owner.kinds.clear();
    owner.relayed.clear();

    // A change below the referenced node passes the node on its way up.
    nested->setValue(0, new Int(2), nullptr, null);
    EXPECT_EQ(owner.kinds, (std::vector<int>{ArrayChange::Value}));
    EXPECT_EQ(owner.relayed, std::vector<bool>{true});

    // A change of the referenced element itself reaches it directly.
    owner.kinds.clear();
    root->setValue(0, new ArrayValue(SmartItem<Array>(new Array)), nullptr, null);
    EXPECT_EQ(owner.kinds, (std::vector<int>{ArrayChange::Value}));
    // Ends the link while root and its node still exist.
    reference.detach(true);
}

TEST(ArrayElementLinks, NeedsAdjustmentIsResolvedByTheFirstNodeAbove)
{
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> middle(new Array);
    const SmartItem<Array> leaf(new Array);
    const std::wstring m = L"m";
    // Puts m at index 1, so that its index can be told from index 0 of the leaf's element.
    root->addElement(new Int(0), nullptr, null);
    root->addElement(new ArrayValue(middle), &m, null);
    middle->addElement(new ArrayValue(leaf), nullptr, null);

    struct Recorder
    {
        void onChange(ArrayChange& change)
        {
            index1.push_back(change.getIndex1());
            id1.push_back(change.getId1() ? *change.getId1() : L"-");
            adjusted.push_back(change.needsAdjustment());
        }
        std::vector<int> index1;
        std::vector<std::wstring> id1;
        std::vector<bool> adjusted;
    } recorder;
    root->addListener(&recorder, &Recorder::onChange);

    // The last argument asks for an adjustment by the first element node above. That node, which
    // holds leaf in middle, fills in its index 0 and clears the request, so the node of m leaves
    // the index alone when the change passes it.
    SmartItem<ArrayChange> change(new ArrayChange(ArrayChange::General, kvo::Iid(), null, true));
    change->setId1(L"old");
    leaf->onNotifyBack(change.get());
    ASSERT_EQ(recorder.index1.size(), 1u);
    EXPECT_EQ(recorder.index1[0], 0);       // the anonymous leaf element, not m's index 1
    EXPECT_EQ(recorder.id1[0], L"old");      // kept: the element has no identifier
    EXPECT_FALSE(recorder.adjusted[0]);
    // The path is collected on the way up, from the leaf's element to m.
    EXPECT_EQ(change->getPath()->toWString(), L"m.[0]");
    // The recorder is destroyed before root, so it must be taken off the list of listeners first.
    root->removeListener(&recorder, &Recorder::onChange);
}

TEST(ArrayElementLinks, ACompositeFromTheOwningArrayStopsAtTheNode)
{
    ChangeRecorder recorder;
    const SmartItem<Array> root(new Array);
    const SmartItem<Array> nested(new Array);
    root->addElement(new ArrayValue(nested), nullptr, null);
    recorder.listenTo(*root);
    // Carries the Iid of root itself. The node that holds nested takes the change as coming from
    // its own Array and does not pass it up, so nothing is recorded.
    SmartItem<ArrayChange> change(new ArrayChange(ArrayChange::General, root->getIid(), null, false));
    nested->onNotifyBack(change.get());
    EXPECT_TRUE(recorder.entries().empty());
}

TEST(ArrayElementNode, NodeWithoutArrayRefusesNotifications)
{
    ArrayElementNode node(nullptr, new Int(1), 0);
    SmartItem<ArrayChange> change(new ArrayChange(ArrayChange::General, null, null, false));
    const kvo::Exception error = thrownBy([&] { node.onNotifyBack(change.get()); });
    EXPECT_TRUE(error.matchesAll(&msg::AnArrayElementNodeMustPointBackToAnArray, &FNC_onNotifyBack,
                                 &CLS_ArrayElementNode, nullptr, 0, 0));
    EXPECT_EQ(node.getUid(), 0x20015u);
    EXPECT_TRUE(node.isSubclassOf(0x20016));
    EXPECT_TRUE(node.supportsTypeInfo());
    // The node takes its type information from the value it holds, here an Int with quantity 0.
    EXPECT_EQ(node.getTypeInfo(), TypeInfo(ValueTypeCode::Int, int16_t{0}));
}

TEST(ArrayElementNode, LinkPathsNameTheChildrensOwners)
{
    const SmartItem<Array> array(new Array);
    const std::wstring a = L"a", r = L"r";
    array->addElement(new Int(1), &a, null);
    const SmartItem<Array> holder(new Array);
    array->addElement(new ArrayValue(holder), &r, null);
    holder->addElement(new Int(2), nullptr, null);
    ArrayElementChild reference(1, false);
    // The owner is the element r.[0] while the link points to a, so the link paths of a name the
    // place that refers to it and not a itself.
    reference.set(nodeOf(*array, L"r.[0]"));
    reference.attach(nodeOf(*array, L"a"), true);
    const SmartItem<LinkPaths> paths = nodeOf(*array, L"a")->getLinkPaths();
    ASSERT_EQ(paths->getObject().size(), 1u);
    EXPECT_EQ(paths->getObject()[0].toWString(), L"r.[0]");
}
