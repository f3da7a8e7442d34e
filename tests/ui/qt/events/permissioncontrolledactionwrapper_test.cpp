/*
 * Checks an action whose visibility depends on two things, the visibility asked for and an
 * optional permission. The wrapper shows its action only if both allow it. Permission changes
 * arrive as queued events, so the tests switch the permission, empty the queue with
 * sendPostedEvents() and only then look at the action.
 */
#include "tests/ui/qt/events/permissionswitch.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/ui/qt/actions/action.h"
#include "kvo/ui/qt/events/permissioncontrolledactionwrapper.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

#include <gtest/gtest.h>

#include <vector>

using kvo::ui::qt::PermissionControlledActionWrapper;
using kvo::ui::test::PermissionSwitch;

namespace {

struct Wrapper
{
    // Counts the changed signals. The lambda captures this, so a Wrapper must stay where it was
    // built.
    Wrapper()
    {
        QObject::connect(&wrapper, &PermissionControlledActionWrapper::changed, [this]() { ++changes; });
    }
    bool actionVisible() const { return wrapper.getAction()->isVisible(); }

    PermissionControlledActionWrapper wrapper{nullptr};
    int changes = 0;
};

} // namespace

// The wrapper's isEnabled() follows visibility here, while setEnabled() acts on the action, as a
// later test shows.
TEST(PermissionControlledActionWrapper, WithoutPermissionFollowsTheRequestedVisibility)
{
    Wrapper w;
    EXPECT_TRUE(w.actionVisible());
    EXPECT_TRUE(w.wrapper.isEnabled());
    w.wrapper.setVisible(false);
    EXPECT_FALSE(w.actionVisible());
    EXPECT_FALSE(w.wrapper.isEnabled());
    w.wrapper.setVisible(true);
    EXPECT_TRUE(w.actionVisible());
    EXPECT_TRUE(w.wrapper.isEnabled());
}

TEST(PermissionControlledActionWrapper, StaysHiddenUntilThePermissionIsGranted)
{
    PermissionSwitch grant(false);
    Wrapper w;
    w.wrapper.setPermission(PermissionSwitch::permission());
    EXPECT_FALSE(w.actionVisible());
    // Asking for visibility does not override the missing permission, but the request is
    // remembered and takes effect with the grant below.
    w.wrapper.setVisible(true);
    EXPECT_FALSE(w.actionVisible());
    EXPECT_FALSE(w.wrapper.isEnabled());

    // Setting up may already have emitted signals, so only the increase counts.
    const int before = w.changes;
    grant.grant(true);
    EXPECT_FALSE(w.actionVisible()) << "the change arrives through the event queue";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(w.actionVisible());
    EXPECT_TRUE(w.wrapper.isEnabled());
    EXPECT_GT(w.changes, before);

    grant.grant(false);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w.actionVisible());

    // The reverse case: the request is withdrawn first, so the grant alone must not bring the
    // action back.
    w.wrapper.setVisible(false);
    grant.grant(true);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w.actionVisible()) << "granted, but not requested";
}

TEST(PermissionControlledActionWrapper, GrantedPermissionLeavesTheActionShown)
{
    PermissionSwitch grant(true);
    Wrapper w;
    w.wrapper.setPermission(PermissionSwitch::permission());
    // Setting a permission again replaces the router of the first call; the count of children at
    // the end would otherwise be 3.
    w.wrapper.setPermission(PermissionSwitch::permission());   // the first router goes
    EXPECT_TRUE(w.actionVisible());
    grant.grant(false);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w.actionVisible());
    EXPECT_EQ(w.wrapper.findChildren<QObject*>().size(), 2) << "the action and one router";
}

// Disabling the action leaves the wrapper's own isEnabled() true, so the two must not be taken for
// the same state.
TEST(PermissionControlledActionWrapper, EnabledStateIsTheActionsOnly)
{
    Wrapper w;
    w.wrapper.setEnabled(false);
    EXPECT_FALSE(w.wrapper.getAction()->isEnabled());
    EXPECT_TRUE(w.wrapper.isEnabled());
    w.wrapper.setEnabled(true);
    EXPECT_TRUE(w.wrapper.getAction()->isEnabled());
}

TEST(PermissionControlledActionWrapper, PassesTheActionsOperationsAndSignalsOn)
{
    Wrapper w;
    std::vector<bool> toggled;
    std::vector<bool> triggered;
    QObject::connect(&w.wrapper, &PermissionControlledActionWrapper::toggled,
                     [&toggled](bool checked) { toggled.push_back(checked); });
    QObject::connect(&w.wrapper, &PermissionControlledActionWrapper::triggered,
                     [&triggered](bool checked) { triggered.push_back(checked); });
    w.wrapper.setCheckable(true);
    EXPECT_TRUE(w.wrapper.getAction()->isCheckable());
    w.wrapper.setChecked(true);
    EXPECT_TRUE(w.wrapper.getAction()->isChecked());
    // Triggering a checkable action flips it first: checked goes from true to false, which gives
    // toggled(false) and then triggered(false). With the earlier setChecked(true), toggled has
    // fired twice but triggered once, because setChecked() does not trigger.
    w.wrapper.trigger();
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    EXPECT_EQ(triggered, std::vector<bool>{false});
    w.wrapper.setShortcut(QKeySequence(Qt::CTRL + Qt::Key_S));
    EXPECT_EQ(w.wrapper.getAction()->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_S));
    // A filled pixmap gives the icon real content, so isNull() can tell whether it reached the
    // action.
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    w.wrapper.setIcon(QIcon(pixmap));
    EXPECT_FALSE(w.wrapper.getAction()->icon().isNull());
}
