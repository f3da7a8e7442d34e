/*
 * Supplies the log view tests with rights, log items and bounded waiting on the event loop.
 * LogPermissions builds a small tree of permission sets and installs it for the whole program, the
 * item makers build single items or chains of causes, and waitForUpdate turns the controller's
 * updateFinished signal into a condition for processEventsUntil. Changes must be made before the
 * wait, with no events processed in between, because the wait notices only updates that finish
 * after it has connected.
 */
#include "tests/ui/qt/base/logviews/logtestsupport.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include "kvo/base/permissions/basepermissions.h"
#include "kvo/base/permissions/compositepermissionset.h"
#include "kvo/base/permissions/permissionset.h"
#include "kvo/loglocation.h"
#include "kvo/logtext.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/base/logviews/logsequenceactioncontroller.h"
#include "kvo/ui/qt/base/logviews/logsequencetreeview.h"

namespace kvo::ui::test {

namespace {

using kvo::base::BasePermission;

kvo::base::SmartItem<kvo::base::MutablePermissionSet> makeLogViewSet()
{
    kvo::base::SmartItem<kvo::base::MutablePermissionSet> set(new kvo::base::MutablePermissionSet(L"logViews", true));
    for (BasePermission id : {BasePermission::LogInfoView, BasePermission::LogWarningView, BasePermission::LogFailureView,
                              BasePermission::LogErrorView, BasePermission::LogInternalErrorView,
                              BasePermission::LogAnyCompanyView})
        set->addPermission(kvo::base::getBasePermission(id));
    return set;
}

} // namespace

// The details right sits in a set of its own, switched on and off, so that the root announces it.
LogPermissions::LogPermissions(bool details)
    : m_root(new kvo::base::CompositePermissionSet(L"logTest", kvo::base::CompositePermissionSet::Or, true)),
      m_details(new kvo::base::MutablePermissionSet(L"logDetails", true))
{
    // The tree is filled and installed before grantDetails runs, which looks up its controller by
    // the set's name, logDetails; the two names must match.
    m_details->addPermission(kvo::base::getBasePermission(BasePermission::LogDetailsView));
    m_root->addPermissionSet(makeLogViewSet().get());
    m_root->addPermissionSet(m_details.get());
    kvo::setPermissionSet(m_root.get());
    grantDetails(details);
}

LogPermissions::~LogPermissions()
{
    // Leaves no set installed instead of restoring an earlier one, so the lifetimes of two
    // LogPermissions must not overlap.
    kvo::setPermissionSet(nullptr);
}

void LogPermissions::grantDetails(bool details)
{
    // Through the controller, which recomposes up to the root and announces the change.
    kvo::getPermissionController(L"logDetails").setActive(details);
}

kvo::LogItem makeItem(const LogMessage& message, int type, const std::wstring& comment, kvo::LogDataBase* data)
{
    return kvo::LogItem(kvo::LogText(message), kvo::LogLocation(), type, data, kvo::LogImportance::Normal, comment);
}

kvo::LogItem makeItemWithCauses(int causes)
{
    // The innermost cause, and the whole result when causes is 0.
    kvo::LogItem item = makeItem(Unreadable, kvo::LogType::Error);
    // Each round wraps the former item as the cause of a new one, so the last round gives the
    // outermost text. With 2, Retried wraps Unreadable and DiskFull wraps both; with 3, another
    // Retried goes on top.
    for (int i = 0; i < causes; ++i)
        item = kvo::LogItem(item, kvo::LogText(i % 2 ? DiskFull : Retried), kvo::LogLocation(), kvo::LogType::Error,
                            nullptr, kvo::LogImportance::Normal, std::wstring());
    return item;
}

bool processEventsUntil(const std::function<bool()>& condition)
{
    // The condition is tested before each round, so one that already holds processes no events.
    for (int round = 0; round < 100000 && !condition(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Asked again to count a change made by the last round; the condition must therefore bear
    // repeated calls.
    return condition();
}

void waitForUpdate(kvo::ui::qt::base::LogSequenceTreeView& view)
{
    bool finished = false;
    const QMetaObject::Connection connection =
        QObject::connect(&view.getLogController(), &kvo::ui::qt::base::LogSequenceActionController::updateFinished,
                         [&finished] { finished = true; });
    processEventsUntil([&finished] { return finished; });
    // The lambda refers to the local flag, so a later update would write to a dead variable if the
    // connection stayed.
    QObject::disconnect(connection);
    EXPECT_TRUE(finished) << "the log model never finished its update";
}

} // namespace kvo::ui::test
