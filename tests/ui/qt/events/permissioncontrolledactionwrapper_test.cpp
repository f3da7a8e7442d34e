#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/permissions/metapermission.h"
#include "kvo/base/permissions/permissionset.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/action.h"
#include "kvo/ui/qt/events/permissioncontrolledactionwrapper.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

#include <gtest/gtest.h>

#include <vector>

using kvo::ui::qt::PermissionControlledActionWrapper;

namespace {

const kvo::base::PermissionDescriptor wrappedPermission{"WrapperTest", 10, 92, 1, L"wrapper test"};

kvo::base::MetaPermission permission()
{
    return kvo::base::MetaPermission(wrappedPermission, true);
}

// Installs a set that holds the permission, granted or not, while it lives.
class Grant
{
public:
    explicit Grant(bool granted) : m_set(new kvo::base::MutablePermissionSet(L"wrapper test", granted))
    {
        m_set->addPermission(permission());
        kvo::setPermissionSet(m_set.get());
    }
    ~Grant() { kvo::setPermissionSet(nullptr); }
    Grant(const Grant&) = delete;
    Grant& operator=(const Grant&) = delete;

    void set(bool granted) { m_set->setActive(granted); }

private:
    kvo::base::SmartItem<kvo::base::MutablePermissionSet> m_set;
};

struct Wrapper
{
    Wrapper()
    {
        QObject::connect(&wrapper, &PermissionControlledActionWrapper::changed, [this]() { ++changes; });
    }
    bool actionVisible() const { return wrapper.getAction()->isVisible(); }

    PermissionControlledActionWrapper wrapper{nullptr};
    int changes = 0;
};

} // namespace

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
    Grant grant(false);
    Wrapper w;
    w.wrapper.setPermission(permission());
    EXPECT_FALSE(w.actionVisible());
    w.wrapper.setVisible(true);
    EXPECT_FALSE(w.actionVisible());
    EXPECT_FALSE(w.wrapper.isEnabled());

    const int before = w.changes;
    grant.set(true);
    EXPECT_FALSE(w.actionVisible()) << "the change arrives through the event queue";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(w.actionVisible());
    EXPECT_TRUE(w.wrapper.isEnabled());
    EXPECT_GT(w.changes, before);

    grant.set(false);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w.actionVisible());

    w.wrapper.setVisible(false);
    grant.set(true);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w.actionVisible()) << "granted, but not requested";
}

TEST(PermissionControlledActionWrapper, GrantedPermissionLeavesTheActionShown)
{
    Grant grant(true);
    Wrapper w;
    w.wrapper.setPermission(permission());
    w.wrapper.setPermission(permission());   // the first router goes
    EXPECT_TRUE(w.actionVisible());
    grant.set(false);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w.actionVisible());
    EXPECT_EQ(w.wrapper.findChildren<QObject*>().size(), 2) << "the action and one router";
}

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
    w.wrapper.trigger();
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    EXPECT_EQ(triggered, std::vector<bool>{false});
    w.wrapper.setShortcut(QKeySequence(Qt::CTRL + Qt::Key_S));
    EXPECT_EQ(w.wrapper.getAction()->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_S));
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    w.wrapper.setIcon(QIcon(pixmap));
    EXPECT_FALSE(w.wrapper.getAction()->icon().isNull());
}
