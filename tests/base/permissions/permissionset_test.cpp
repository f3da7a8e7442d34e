/*
 * These tests follow permissions from single groups through composed sets to the events a root set
 * sends. Members are added to a composite, compose merges their groups with And or Or, and from
 * then on switching a member updates the result without another compose. The root gathers the
 * changes made during an update and delivers them when the update ends. Some tests install a set
 * for the whole process and query it through the global functions, so their fixture removes it
 * afterwards.
 */
#include "kvo/base/permissions/basepermissions.h"
#include "kvo/base/permissions/compositepermissionset.h"
#include "kvo/base/permissions/permissiongroup.h"
#include "kvo/base/permissions/rootpermissionset.h"
#include "kvo/base/permissions/softwaremoduletranslator.h"
#include "kvo/base/storage/writer.h"
#include "kvo/exception.h"
#include "kvo/permissions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace kvo::base;

namespace {

// Permissions of the base library's namespace, group 1, by id.
MetaPermission permission(uint16_t id, bool active = true)
{
    // Created once with 100 elements and never resized, so a reference to an element stays valid
    // through all tests. An id must therefore be below 100; repeated calls for one id write the
    // same contents again.
    static std::vector<PermissionDescriptor>* descriptors = new std::vector<PermissionDescriptor>(100);
    PermissionDescriptor& descriptor = (*descriptors)[id];
    descriptor = {"P", 2, 1, id, L"test"};
    return MetaPermission(descriptor, active);
}

// The active flag belongs to the set. The permissions inside are added active in either case,
// which is what lets a test tell an inactive set from inactive permissions.
SmartItem<MutablePermissionSet> makeSet(const wchar_t* name, std::initializer_list<uint16_t> ids, bool active = true)
{
    SmartItem<MutablePermissionSet> set(new MutablePermissionSet(name, active));
    for (uint16_t id : ids)
        set->addPermission(permission(id));
    return set;
}

SmartItem<CompositePermissionSet> compose(int logicalOperator, std::initializer_list<PermissionSet*> members)
{
    SmartItem<CompositePermissionSet> composite(new CompositePermissionSet(L"composite", logicalOperator, true));
    for (PermissionSet* member : members)
        composite->addPermissionSet(member);
    // The members have to be in place before this call, as it builds the merged groups from them.
    composite->compose();
    return composite;
}

// Asks the set about the ids 1 to 9 with active permissions, so it lists what is granted, not what
// is merely stored. Ids outside that range would go unnoticed.
std::vector<uint16_t> granted(const PermissionSet& set)
{
    std::vector<uint16_t> ids;
    for (uint16_t id = 1; id < 10; ++id)
        if (set.containsPermission(permission(id)))
            ids.push_back(id);
    return ids;
}

// Lists what is stored, whether active or not, which suits exclusions. A missing set counts as
// empty, and the expected lists rely on groups and permissions being walked in ascending order.
std::vector<uint16_t> held(const SmartItem<PermissionSet>& set)
{
    std::vector<uint16_t> ids;
    if (!set)
        return ids;
    for (const auto& group : set->getGroups())
        for (const auto& entry : group.second.group->getPermissions())
            ids.push_back(entry.second->getId());
    return ids;
}

using Ids = std::vector<uint16_t>;

// Records the events it hears; throws on request.
struct Listener
{
    void onEvent(PermissionEvent& event)
    {
        // The kind is noted before the possible throw, so an event whose handling fails still
        // appears in the list.
        kinds.push_back(event.getKind());
        if (throwNext) {
            // Cleared before throwing, so one request makes exactly one event fail.
            throwNext = false;
            throw std::runtime_error("listener failed");
        }
    }
    std::vector<int> kinds;
    bool throwNext = false;
};

class InstalledPermissions : public ::testing::Test
{
protected:
    // The installed set is global to the process; left in place, it would influence later tests.
    void TearDown() override { kvo::setPermissionSet(nullptr); }
};

} // namespace

TEST(PermissionGroup, ContainsNeedsBothActiveHasDoesNot)
{
    PermissionGroup group(1);
    group.add(permission(1, false));
    // The permission asked about is active but the stored one is not, so contains says no, while
    // has looks only at the identity.
    EXPECT_FALSE(group.contains(permission(1)));
    EXPECT_TRUE(group.has(permission(1)));
    // The returned reference is to the permission already held, and its inactive state wins over
    // the active one passed in.
    kvo::Permission& stored = group.add(permission(1, true));   // already held: nothing inserted
    EXPECT_FALSE(stored.isActive());
    EXPECT_EQ(group.getSize(), 1u);
    // A new group has a share count of 0, as its dump shows, and releasing it once more leaves 0
    // instead of going below.
    group.releaseShare();
    EXPECT_EQ(group.getShareCount(), 0);
}

TEST(PermissionGroup, IntersectionKeepsCommonPermissionsAndExcludesTheRest)
{
    const struct { bool b; bool stays; } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        PermissionGroup mine(1), theirs(1), exclusions(1);
        mine.add(permission(1));
        mine.add(permission(2));
        theirs.add(permission(2));
        theirs.add(permission(3));
        // Mine holds 1 and 2, theirs 2 and 3. Only 2 is common and stays; 1 and 3 both move to the
        // exclusions, even though 3 was never in mine. With the last flag false, 2 is still kept
        // but becomes inactive.
        mine.intersectWith(theirs, &exclusions, true, c.b);
        ASSERT_EQ(mine.getSize(), 1u);
        EXPECT_EQ(mine.find(permission(2))->isActive(), c.stays) << c.b;
        EXPECT_TRUE(exclusions.has(permission(1)));
        EXPECT_TRUE(exclusions.has(permission(3)));
        EXPECT_EQ(exclusions.getSize(), 2u);
    }
}

TEST(PermissionGroup, UnionActivatesThroughEitherGate)
{
    PermissionGroup mine(1), theirs(1);
    mine.add(permission(1, false));
    theirs.add(permission(1, true));
    theirs.add(permission(2, false));
    // Permission 1 is inactive in mine but becomes active through theirs. Permission 2 is taken
    // over too, yet stays inactive, as it is active on neither side.
    mine.unionWith(theirs, false, true);
    EXPECT_TRUE(mine.find(permission(1))->isActive());
    EXPECT_FALSE(mine.find(permission(2))->isActive());
}

TEST(PermissionGroup, DumpListsItsPermissions)
{
    SmartItem<WStringWriter> writer(new WStringWriter);
    PermissionGroup group(1);
    // The group is dumped once empty and once filled into the same writer, so one text holds both
    // forms.
    group.dump(*writer);
    group.add(kvo::getApplicationUsePermission());
    group.dump(*writer);
    const std::wstring text = writer->getString();
    // The expected text stops before the address itself, which differs from run to run.
    EXPECT_NE(text.find(L"PermissionGroup, group = 1, shareCount = 0, address = "), std::wstring::npos);
    EXPECT_NE(text.find(L"  [**Empty**]"), std::wstring::npos);
    EXPECT_NE(text.find(L"\r\n  Permissions:\r\n  - Permission, name = 'ApplicationUse', isActive = true"),
              std::wstring::npos);
}

TEST(CompositePermissionSet, AndGrantsOnlyWhatEveryMemberGrants)
{
    auto ab = makeSet(L"ab", {1, 2});
    auto bc = makeSet(L"bc", {2, 3});
    auto both = compose(CompositePermissionSet::And, {ab.get(), bc.get()});
    // Only 2 is in both members. What one member has and the other lacks, 1 and 3, is recorded in
    // the exclusions.
    EXPECT_EQ(granted(*both), (Ids{2}));
    EXPECT_EQ(held(both->getExclusions()), (Ids{1, 3}));

    // Composing again gives the same result.
    both->compose();
    EXPECT_EQ(granted(*both), (Ids{2}));
    EXPECT_EQ(held(both->getExclusions()), (Ids{1, 3}));
}

TEST(CompositePermissionSet, AndWithAnEmptyFirstMemberGrantsNothing)
{
    auto empty = makeSet(L"empty", {});
    auto ab = makeSet(L"ab", {1, 2});
    auto bc = makeSet(L"bc", {2, 3});
    // After the first member the common result is empty, and it must stay so. Treating an empty
    // result as not yet started would let 2 through, because both later members grant it.
    auto all = compose(CompositePermissionSet::And, {empty.get(), ab.get(), bc.get()});
    EXPECT_EQ(granted(*all), Ids{});
    EXPECT_EQ(held(all->getExclusions()), (Ids{1, 2, 3}));
}

TEST(CompositePermissionSet, AndFollowsAMemberSwitchedOffAndOn)
{
    auto ab = makeSet(L"ab", {1, 2});
    auto bc = makeSet(L"bc", {2, 3});
    auto both = compose(CompositePermissionSet::And, {ab.get(), bc.get()});
    // No compose follows; the composite reacts to the switch itself. As And needs every member,
    // losing one takes away 2 as well.
    bc->setActive(false);
    EXPECT_EQ(granted(*both), Ids{});
    bc->setActive(true);
    EXPECT_EQ(granted(*both), (Ids{2}));
}

TEST(CompositePermissionSet, OrGrantsWhatAnyActiveMemberGrants)
{
    auto a = makeSet(L"a", {1});
    auto b = makeSet(L"b", {2});
    auto either = compose(CompositePermissionSet::Or, {a.get(), b.get()});
    EXPECT_EQ(granted(*either), (Ids{1, 2}));
    // Permission 1 had only this member behind it, so it goes, while 2 from the other member is
    // untouched.
    a->setActive(false);
    EXPECT_EQ(granted(*either), (Ids{2}));
    a->setActive(true);
    EXPECT_EQ(granted(*either), (Ids{1, 2}));
    // Or leaves nothing out, so no exclusion set is created at all.
    EXPECT_FALSE(either->getExclusions());
}

TEST(CompositePermissionSet, OrKeepsAPermissionAnotherMemberStillGrants)
{
    auto first = makeSet(L"first", {1});
    auto second = makeSet(L"second", {1});
    auto either = compose(CompositePermissionSet::Or, {first.get(), second.get()});
    // Both members grant 1, so switching one off must not revoke it. It goes only when the second
    // is off too.
    first->setActive(false);
    EXPECT_EQ(granted(*either), (Ids{1}));
    second->setActive(false);
    EXPECT_EQ(granted(*either), Ids{});
}

TEST(CompositePermissionSet, OrDoesNotGrantWhatTheSwitchedMemberHoldsInactive)
{
    SmartItem<MutablePermissionSet> a(new MutablePermissionSet(L"a", true));
    a->addPermission(permission(1));
    // This member holds 2 but does not grant it; the only active 2 comes from the other set.
    a->addPermission(permission(2, false));
    auto b = makeSet(L"b", {2});
    auto either = compose(CompositePermissionSet::Or, {a.get(), b.get()});
    b->setActive(false);
    EXPECT_EQ(granted(*either), (Ids{1}));
    a->setActive(false);
    // Switching the member on again may restore just what it holds as active. Activating all its
    // permissions would wrongly grant 2 while the other set is off.
    a->setActive(true);
    EXPECT_EQ(granted(*either), (Ids{1}));
}

TEST(CompositePermissionSet, InactiveSetGrantsNothing)
{
    auto off = makeSet(L"off", {1, 2}, false);
    EXPECT_EQ(granted(*off), Ids{});
    // The group still contains the permission: the set's flag is tested on top of the groups and
    // does not alter them.
    EXPECT_TRUE(off->getGroup(1)->contains(permission(1)));
}

TEST(CompositePermissionSet, FindsMembersOfMembersByExactName)
{
    auto inner = makeSet(L"inner", {1});
    auto middle = compose(CompositePermissionSet::Or, {inner.get()});
    SmartItem<CompositePermissionSet> outer(new CompositePermissionSet(L"outer", CompositePermissionSet::Or, true));
    // The searched set is two levels down, so the lookup has to descend through the middle
    // composite.
    outer->addPermissionSet(middle.get());
    EXPECT_EQ(outer->findPermissionSet(L"inner").get(), inner.get());
    // Case matters, so a name differing only in its first letter finds nothing.
    EXPECT_FALSE(outer->findPermissionSet(L"Inner"));
}

TEST(CompositePermissionSet, SecondCompositeLeavesTheOwnerUnchanged)
{
    auto shared = makeSet(L"shared", {1});
    auto first = compose(CompositePermissionSet::Or, {shared.get()});
    // The set is already owned by the first composite, and being added to a second does not
    // transfer it.
    auto second = compose(CompositePermissionSet::Or, {shared.get()});
    EXPECT_EQ(shared->getOwnerPointer(), first.get());
    first->removeAllPermissionSets();
    // Removal clears the owner; it does not pass to the second composite, although that one also
    // took the set as a member.
    EXPECT_EQ(shared->getOwnerPointer(), nullptr);
    EXPECT_FALSE(first->isComposed());
}

TEST_F(InstalledPermissions, MainsSetsPermitApplicationUseAndTheDefaultLogViews)
{
    SmartItem<MutablePermissionSet> useApplication(new MutablePermissionSet(L"useApplication", true));
    useApplication->addPermission(kvo::getApplicationUsePermission());
    SmartItem<MutablePermissionSet> logItems = createDefaultLogItemPermissionSet();
    logItems->setActive(true);
    SmartItem<CompositePermissionSet> main(new CompositePermissionSet(L"main", CompositePermissionSet::Or, true));
    main->addPermissionSet(useApplication.get());
    main->addPermissionSet(logItems.get());
    // From here on the global queries, and the controllers found by name, work on this set.
    kvo::setPermissionSet(main.get());

    EXPECT_TRUE(kvo::isPermitted(kvo::getApplicationUsePermission()));
    const BasePermission permitted[] = {BasePermission::LogDiagnosticView, BasePermission::LogErrorView,
                                        BasePermission::LogFailureView, BasePermission::LogInfoView,
                                        BasePermission::LogInternalErrorView, BasePermission::LogWarningView};
    int count = 0;
    for (uint16_t id = 0; id < 30; ++id) {
        bool declared = true;
        const MetaPermission* declaration = nullptr;
        try {
            // An id without a declaration makes this throw, which the loop uses to tell the gaps
            // from the declared ids.
            declaration = &getBasePermission(static_cast<BasePermission>(id));
        } catch (const kvo::FatalException&) {
            declared = false;
        }
        if (!declared)
            continue;
        ++count;
        // A declared permission must be permitted exactly when it is in the list, so one granted
        // by mistake fails the test as well as one missing.
        const bool expected = std::find(std::begin(permitted), std::end(permitted),
                                        static_cast<BasePermission>(id)) != std::end(permitted);
        EXPECT_EQ(kvo::isPermitted(*declaration), expected) << declaration->toWString();
    }
    // Guards the loop itself: if no ids were declared, the comparisons above would never run and
    // the test would pass without checking anything. Adding or removing a base permission changes
    // this number.
    EXPECT_EQ(count, 20);

    // Controllers by name; an unknown name gives an empty controller.
    EXPECT_TRUE(kvo::getPermissionController(L"useApplication").isValid());
    EXPECT_FALSE(kvo::getPermissionController(L"useapplication").isValid());
    // The controller switches one member set of the installed composite, so application use is
    // withdrawn while the log views from the other set remain.
    kvo::getPermissionController(L"useApplication").setActive(false);
    EXPECT_FALSE(kvo::isPermitted(kvo::getApplicationUsePermission()));
    EXPECT_TRUE(kvo::isPermitted(getBasePermission(BasePermission::LogErrorView)));
    kvo::getPermissionController(L"useApplication").setActive(true);
    EXPECT_TRUE(kvo::isPermitted(kvo::getApplicationUsePermission()));
}

TEST_F(InstalledPermissions, TranslatorSwitchesTheSetsOfItsModuleAndSkipsEmptyControllers)
{
    auto useApplication = makeSet(L"useApplication", {1});
    auto main = compose(CompositePermissionSet::Or, {useApplication.get()});
    kvo::setPermissionSet(main.get());
    SmartItem<SimpleSoftwareModuleTranslator> translator(new SimpleSoftwareModuleTranslator);
    translator->addModule(7, L"useApplication");
    // A name that no set has is accepted and gives an entry with an empty controller. Both entries
    // belong to the same module, so switching it passes over the empty one.
    translator->addModule(7, L"no such set");
    ASSERT_EQ(translator->getEntries().size(), 2u);
    EXPECT_FALSE(translator->getEntries()[1].controller.isValid());
    const kvo::SoftwareModule module = translator->getEntries()[0].module;
    translator->setModuleActive(module, false);
    EXPECT_FALSE(kvo::isPermitted(permission(1)));
    translator->setModuleActive(module, true);
    EXPECT_TRUE(kvo::isPermitted(permission(1)));
    // Used directly, an empty controller throws. The translator must therefore test for it before
    // switching, as it does above.
    EXPECT_THROW(kvo::getPermissionController(L"no such set").setActive(true), kvo::FatalException);
}

// Sets up a root over an Or composite of two sets, the first with the permissions 1 and 2, the
// second with 3. The composite is complete before it is added, and the root is composed last, so
// changes to either set travel up through both levels.
class RootEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = makeSet(L"a", {1, 2});
        b = makeSet(L"b", {3});
        main = compose(CompositePermissionSet::Or, {a.get(), b.get()});
        root = SmartItem<RootPermissionSet>(new RootPermissionSet);
        root->addPermissionSet(main.get());
        root->compose();
    }
    // Detaches the composite from the root while all the sets still exist.
    void TearDown() override { root->removeAllPermissionSets(); }

    SmartItem<MutablePermissionSet> a, b;
    SmartItem<CompositePermissionSet> main;
    SmartItem<RootPermissionSet> root;
};

TEST_F(RootEvents, OneEventPerChangeAndOneGroupEventPerUpdate)
{
    Listener one, two, three, group;
    root->getEventSender(permission(1)).addListener(&one, &Listener::onEvent);
    root->getEventSender(permission(2)).addListener(&two, &Listener::onEvent);
    root->getEventSender(permission(3)).addListener(&three, &Listener::onEvent);
    // The cast selects the overload for a group number; this sender speaks for the whole group 1.
    root->getEventSender(uint16_t(1)).addListener(&group, &Listener::onEvent);

    // Switching the set revokes 1 and 2, each with its own event, but the group they share sends
    // just one. Permission 3 comes from the other set, so its listener hears nothing.
    a->setActive(false);
    EXPECT_EQ(one.kinds, (std::vector<int>{PermissionEvent::Revoked}));
    EXPECT_EQ(two.kinds, (std::vector<int>{PermissionEvent::Revoked}));
    EXPECT_TRUE(three.kinds.empty());
    EXPECT_EQ(group.kinds, (std::vector<int>{PermissionEvent::GroupChanged}));
    a->setActive(true);
    EXPECT_EQ(one.kinds, (std::vector<int>{PermissionEvent::Revoked, PermissionEvent::Granted}));
    EXPECT_EQ(group.kinds.size(), 2u);
}

TEST_F(RootEvents, ChangesInsideOneUpdateAreBatchedWithTheFirstFlag)
{
    Listener one;
    root->getEventSender(permission(1)).addListener(&one, &Listener::onEvent);
    PermissionGroup& group = *root->getGroup(1);
    // The root's own stored permission is changed and reported by hand, which lets the test decide
    // what is reported within one update.
    kvo::Permission& stored = *group.find(permission(1));

    root->beginUpdate();
    stored.setActive(false);
    // The first report decides the event: the permission is inactive now, so Revoked is queued.
    // The second report, made when it is active again, neither replaces it nor adds another.
    root->onPermissionChanged(group, stored);
    stored.setActive(true);
    root->onPermissionChanged(group, stored);
    EXPECT_TRUE(one.kinds.empty());   // nothing before the update ends
    root->endUpdate(true);
    EXPECT_EQ(one.kinds, (std::vector<int>{PermissionEvent::Revoked}));
}

TEST_F(RootEvents, EndUpdateFalseDropsThePendingEvents)
{
    Listener one;
    root->getEventSender(permission(1)).addListener(&one, &Listener::onEvent);
    PermissionGroup& group = *root->getGroup(1);
    root->beginUpdate();
    // Queues an event without altering the permission; the report alone is enough.
    root->onPermissionChanged(group, *group.find(permission(1)));
    root->endUpdate(false);
    EXPECT_TRUE(one.kinds.empty());
    root->beginUpdate();
    // A second, empty update shows that the dropped event was discarded and not held back for the
    // next delivery.
    root->endUpdate(true);   // nothing left over
    EXPECT_TRUE(one.kinds.empty());
}

TEST_F(RootEvents, WithoutSendersNothingIsQueued)
{
    // The change happens before anyone has asked for a sender, so it is not kept for a listener
    // that arrives later.
    a->setActive(false);
    Listener one;
    root->getEventSender(permission(1)).addListener(&one, &Listener::onEvent);
    root->beginUpdate();
    root->endUpdate(true);
    EXPECT_TRUE(one.kinds.empty());
}

TEST_F(RootEvents, ThrowingListenerDoesNotLeaveTheRootDelivering)
{
    Listener one;
    one.throwNext = true;
    root->getEventSender(permission(1)).addListener(&one, &Listener::onEvent);
    // The exception passes from the listener through the delivery to whoever switched the set.
    EXPECT_THROW(a->setActive(false), std::runtime_error);
    // The delivering state and the update depth must be restored on this path too; otherwise the
    // root would stay stuck in the failed update.
    EXPECT_FALSE(root->isDelivering());
    EXPECT_EQ(root->getUpdateDepth(), 0);
    a->setActive(true);   // later updates still deliver
    // Revoked was recorded just before the listener threw, and Granted proves that the next switch
    // is delivered normally.
    EXPECT_EQ(one.kinds, (std::vector<int>{PermissionEvent::Revoked, PermissionEvent::Granted}));
}
