/*
 * Checks permissions, the sets that hold them and the process-wide root that answers isPermitted.
 * Sets form a tree: mutable sets hold permissions, composites join them by Or or And, and the root
 * contains the installed set. A change in a member works its way up, so that later queries and
 * listeners see it. Tests on the process-wide root use a fixture that empties it afterwards, while
 * the listener test builds a private root.
 */
#include "kvo/base/permissions/compositepermissionset.h"
#include "kvo/base/permissions/rootpermissionset.h"
#include "kvo/exception.h"
#include "kvo/permission.h"
#include "kvo/permissions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A permission with freely chosen ids, so that keys, order and grants can be tested without
// depending on real permissions. Its name is derived from the id alone.
class TestPermission : public kvo::Permission
{
public:
    TestPermission(uint16_t ns, uint16_t group, uint16_t id, bool active = true)
        : Permission(active), m_ns(ns), m_group(group), m_id(id) {}

    std::wstring getName() const override { return L"Test" + std::to_wstring(m_id); }
    uint16_t getNamespaceId() const override { return m_ns; }
    uint16_t getGroupId() const override { return m_group; }
    uint16_t getId() const override { return m_id; }
    std::wstring getDescription() const override { return L"Can test"; }
    kvo::AutoPointer<kvo::Permission> clone() const override
    {
        // The copy constructor carries the active flag along, so a clone of an inactive permission
        // is inactive too.
        return kvo::AutoPointer<kvo::Permission>(new TestPermission(*this));
    }

private:
    uint16_t m_ns;
    uint16_t m_group;
    uint16_t m_id;
};

using kvo::base::CompositePermissionSet;
using kvo::base::MutablePermissionSet;
using kvo::base::SmartItem;

// Leaves the process-wide root without member sets, whatever a test did.
class ProcessPermissions : public ::testing::Test
{
protected:
    // Google Test calls this after a failed fatal assertion as well, so the next test does not
    // inherit installed sets.
    void TearDown() override { kvo::getRootPermissionSet()->removeAllPermissionSets(); }
};

// Collects the permission events it hears.
struct Listener
{
    void onEvent(kvo::base::PermissionEvent& event)
    {
        kinds.push_back(event.getKind());
        // A group event has no permission, so the group id is stored instead. What a number in ids
        // means therefore depends on the kind at the same index.
        ids.push_back(event.getPermission() ? event.getPermission()->getId() : event.getGroupId());
    }
    std::vector<int> kinds;
    std::vector<int> ids;
};

} // namespace

TEST(Permission, TextForm)
{
    // The namespace id is printed as its path, here 2 as kvo::base, while group and id stay
    // numbers.
    EXPECT_EQ(TestPermission(2, 1, 18).toWString(),
              L"Permission, name = 'Test18', isActive = true, group = 1, namespace = kvo::base, id = 18, "
              L"description = 'Can test'");
    EXPECT_EQ(TestPermission(1, 3, 7, false).toWString(),
              L"Permission, name = 'Test7', isActive = false, group = 3, namespace = kvo, id = 7, "
              L"description = 'Can test'");
}

TEST(Permission, SameIsNotEqualWhenInactive)
{
    const TestPermission active(2, 1, 18);
    const TestPermission inactive(2, 1, 18, false);
    EXPECT_TRUE(active.isSame(inactive));
    EXPECT_FALSE(active == inactive);
    // Equality requires both sides to be active, so an inactive permission is not even equal to
    // itself. Code that looks for a permission regardless of its state has to use isSame.
    EXPECT_FALSE(inactive == inactive);
    EXPECT_TRUE(active == TestPermission(2, 1, 18));
    EXPECT_FALSE(active == TestPermission(2, 1, 19));
}

TEST(Permission, KeysOrderByGroupBeforeNamespace)
{
    // The key packs group, namespace and id into 16 bits each, from high to low: group 1,
    // namespace 2 and id 18 (hex 12) give 1 0002 0012. Comparing keys as numbers therefore sorts
    // by group first.
    EXPECT_EQ(TestPermission(2, 1, 18).getKey(), 0x100020012ull);
    // Namespace 50 is larger than 2, but group 0 comes before group 1 and decides.
    EXPECT_TRUE(TestPermission(50, 0, 1) < TestPermission(2, 1, 1));
    EXPECT_FALSE(TestPermission(2, 1, 1) < TestPermission(50, 0, 1));
    EXPECT_TRUE(TestPermission(2, 1, 1) < TestPermission(2, 1, 2));
    EXPECT_TRUE(TestPermission(2, 1, 9) < TestPermission(3, 1, 1));
}

TEST_F(ProcessPermissions, InstalledSetGrantsItsActivePermissions)
{
    const TestPermission use(50, 1, 1);
    const TestPermission logError(2, 1, 5);
    const TestPermission develop(2, 1, 18);
    SmartItem<MutablePermissionSet> useApplication(new MutablePermissionSet(L"useApplication", true));
    useApplication->addPermission(use);
    SmartItem<MutablePermissionSet> logItems(new MutablePermissionSet(L"Default LogItem Permission Set", true));
    logItems->addPermission(logError);
    // Added inactive so that the test can tell holding a permission from granting it.
    logItems->addPermission(TestPermission(2, 1, 6, false));
    // Or grants what at least one active member grants, so use and logError are both available
    // although they come from different sets.
    SmartItem<CompositePermissionSet> main(new CompositePermissionSet(L"main", CompositePermissionSet::Or, true));
    main->addPermissionSet(useApplication.get());
    main->addPermissionSet(logItems.get());

    // Asked before anything is installed, to show that the grant below comes from main.
    EXPECT_FALSE(kvo::isPermitted(use));
    kvo::setPermissionSet(main.get());
    EXPECT_TRUE(kvo::isPermitted(use));
    EXPECT_TRUE(kvo::isPermitted(logError));
    EXPECT_FALSE(kvo::isPermitted(develop));
    EXPECT_FALSE(kvo::isPermitted(TestPermission(2, 1, 6)));       // held, but inactive
    EXPECT_FALSE(kvo::isPermitted(TestPermission(50, 1, 1, false))); // asked inactive

    // Switching a member off recomposes up to the root.
    kvo::getPermissionController(L"useApplication").setActive(false);
    EXPECT_FALSE(kvo::isPermitted(use));
    // The other member must keep its grant: only the contribution of the switched-off set may
    // disappear.
    EXPECT_TRUE(kvo::isPermitted(logError));
    kvo::getPermissionController(L"useApplication").setActive(true);
    EXPECT_TRUE(kvo::isPermitted(use));

    // Null uninstalls the current set. The local smart items keep the sets alive, so main can
    // still be asked for its owner, which must have been cleared.
    kvo::setPermissionSet(nullptr);
    EXPECT_FALSE(kvo::isPermitted(use));
    EXPECT_TRUE(kvo::getRootPermissionSet()->isEmpty());
    EXPECT_FALSE(kvo::getRootPermissionSet()->findPermissionSet(L"main"));
    EXPECT_EQ(main->getOwner(), nullptr);
}

// The set in force is replaced also when it grants nothing at the moment: kept as a member
// beside the new one, it would grant its permissions again once it is switched on.
TEST_F(ProcessPermissions, InstallingASetDropsThePreviousOneAlsoWhenItGrantsNothing)
{
    const TestPermission use(50, 1, 1);
    const TestPermission logError(2, 1, 5);
    // Active but without permissions, so it is a member of the root and yet grants nothing.
    SmartItem<MutablePermissionSet> idle(new MutablePermissionSet(L"idle", true));
    kvo::setPermissionSet(idle.get());
    // Makes sure the root really counts as empty while idle is installed; otherwise the test would
    // not reach the case it is about.
    ASSERT_TRUE(kvo::getRootPermissionSet()->isEmpty());

    SmartItem<MutablePermissionSet> next(new MutablePermissionSet(L"next", true));
    next->addPermission(logError);
    kvo::setPermissionSet(next.get());
    EXPECT_FALSE(kvo::getRootPermissionSet()->findPermissionSet(L"idle"));
    EXPECT_EQ(idle->getOwner(), nullptr);
    // If idle were still a member, this addition would make use permitted through the root.
    idle->addPermission(use);
    EXPECT_FALSE(kvo::isPermitted(use));
    EXPECT_TRUE(kvo::isPermitted(logError));

    kvo::setPermissionSet(nullptr);
    // Looks at the member list itself, because isEmpty is also true when a member without
    // permissions is left.
    EXPECT_TRUE(kvo::getRootPermissionSet()->getPermissionSets().empty());
}

TEST_F(ProcessPermissions, ControllersFindSetsByExactName)
{
    // Placed inside main and not directly in the root, so finding it shows that the search goes
    // down the tree.
    SmartItem<MutablePermissionSet> inner(new MutablePermissionSet(L"inner", true));
    SmartItem<CompositePermissionSet> main(new CompositePermissionSet(L"main", CompositePermissionSet::Or, true));
    main->addPermissionSet(inner.get());
    kvo::setPermissionSet(main.get());
    EXPECT_EQ(kvo::getPermissionController(L"inner").getPermissionSet(), inner);
    EXPECT_EQ(kvo::getPermissionController(L"main").getPermissionSet(), main);
    // The root itself can be found under its own name, without any test having added it.
    EXPECT_TRUE(kvo::getPermissionController(L"Root").isValid());
    EXPECT_FALSE(kvo::getPermissionController(L"Inner").isValid());
    // Looking up an unknown name only returns an invalid controller, as the line above shows; the
    // exception comes from using it.
    EXPECT_THROW(kvo::getPermissionController(L"none").setActive(true), kvo::FatalException);
}

TEST_F(ProcessPermissions, EventSendersAreTheRootsOwn)
{
    const TestPermission use(50, 1, 1);
    // Addresses are compared: repeated requests have to return the same sender object, or a
    // listener would be registered on one and events sent from another.
    EXPECT_EQ(&kvo::getPermissionEventSender(use), &kvo::getRootPermissionSet()->getEventSender(use));
    // The cast selects the overload for a group id.
    EXPECT_EQ(&kvo::getPermissionEventSender(uint16_t(1)), &kvo::getRootPermissionSet()->getEventSender(uint16_t(1)));
    EXPECT_NE(&kvo::getPermissionEventSender(use), &kvo::getPermissionEventSender(TestPermission(50, 1, 2)));
}

// A root of its own: listeners on the process-wide root would keep the event-posting thread
// alive for the rest of the test process.
TEST(RootPermissionSet, ListenersHearGrantsAndRevocations)
{
    const TestPermission use(50, 1, 1);
    SmartItem<kvo::base::RootPermissionSet> root(new kvo::base::RootPermissionSet);
    Listener perPermission;
    Listener perGroup;
    Listener otherGroup;
    root->getEventSender(use).addListener(&perPermission, &Listener::onEvent);
    root->getEventSender(uint16_t(1)).addListener(&perGroup, &Listener::onEvent);
    root->getEventSender(uint16_t(2)).addListener(&otherGroup, &Listener::onEvent);

    SmartItem<MutablePermissionSet> set(new MutablePermissionSet(L"useApplication", true));
    set->addPermission(use);
    // A second permission in group 1, so each switch changes two permissions of the group and a
    // duplicated group event would be counted.
    set->addPermission(TestPermission(2, 1, 5));
    root->addPermissionSet(set.get());
    root->compose();   // composing raises nothing
    EXPECT_TRUE(perPermission.kinds.empty());
    // Off and on again gives one revocation and one grant, in this order. The recorded events are
    // read right after these calls, so the test relies on delivery being complete when setActive
    // returns.
    set->setActive(false);
    set->setActive(true);

    EXPECT_EQ(perPermission.kinds, (std::vector<int>{kvo::base::PermissionEvent::Revoked,
                                                     kvo::base::PermissionEvent::Granted}));
    // One group event per change, however many permissions of the group changed.
    EXPECT_EQ(perGroup.kinds, (std::vector<int>{kvo::base::PermissionEvent::GroupChanged,
                                                kvo::base::PermissionEvent::GroupChanged}));
    EXPECT_EQ(perGroup.ids, (std::vector<int>{1, 1}));
    EXPECT_TRUE(otherGroup.kinds.empty());
    // Detaches the set while it and the root both still exist.
    root->removeAllPermissionSets();
}

TEST(CompositePermissionSet, AndKeepsWhatEveryActiveMemberGrants)
{
    SmartItem<MutablePermissionSet> a(new MutablePermissionSet(L"a", true));
    a->addPermission(TestPermission(2, 1, 1));
    a->addPermission(TestPermission(2, 1, 2));
    SmartItem<MutablePermissionSet> b(new MutablePermissionSet(L"b", true));
    b->addPermission(TestPermission(2, 1, 2));
    b->addPermission(TestPermission(2, 1, 3));
    // With a granting ids 1 and 2 and b granting 2 and 3, And leaves only 2.
    SmartItem<CompositePermissionSet> both(new CompositePermissionSet(L"both", CompositePermissionSet::And, true));
    both->addPermissionSet(a.get());
    both->addPermissionSet(b.get());
    // This composite has no root above it, and the test composes it explicitly before asking.
    both->compose();
    EXPECT_FALSE(both->containsPermission(TestPermission(2, 1, 1)));
    EXPECT_TRUE(both->containsPermission(TestPermission(2, 1, 2)));
    EXPECT_FALSE(both->containsPermission(TestPermission(2, 1, 3)));
    both->setActive(false);
    // A switched-off composite grants nothing, even what its members agree on, and no further
    // compose call is needed.
    EXPECT_FALSE(both->containsPermission(TestPermission(2, 1, 2)));
}
