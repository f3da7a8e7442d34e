/*
 * Builds ConversionEvent objects in both forms and reads them back. A request starts with a false
 * reply and no state, while a report carries a state and a detail. The second test covers how an
 * event dumps and identifies itself.
 */
#include "kvo/autopointer.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/versioning/conversionevent.h"

#include <gtest/gtest.h>

using kvo::base::ConversionEvent;

TEST(ConversionEvent, RequestAndReportForms)
{
    const kvo::VersionNumber from(1, 2, 0, 0), to(2, 0, 0, 0);
    ConversionEvent request(from, to, kvo::os::WindowsPath(L"C:\\data\\cmm.xml"));
    EXPECT_FALSE(request.hasState());
    EXPECT_FALSE(request.getReply());
    EXPECT_EQ(request.getState(), 0);
    request.setReply(true);

    ConversionEvent report(from, to, 3, 7, kvo::os::WindowsPath(L"C:\\data\\cmm.xml"));
    EXPECT_TRUE(report.hasState());
    EXPECT_EQ(report.getState(), 3);
    EXPECT_EQ(report.getDetail(), 7);

    // The clone is made after setReply(true), so the reply it returns is the changed one, not the
    // initial false.
    kvo::AutoPointer<ConversionEvent> copy(request.createClone());
    EXPECT_TRUE(copy->getReply());
    EXPECT_EQ(copy->getFromVersion(), from);
    EXPECT_EQ(copy->getToVersion(), to);
    // Differs from the path given only in letter case, so WindowsPath equality has to ignore case.
    EXPECT_EQ(copy->getFile(), kvo::os::WindowsPath(L"c:\\DATA\\cmm.xml"));
}

TEST(ConversionEvent, DumpsAsPlainEventAndIsNoNotification)
{
    ConversionEvent event(kvo::VersionNumber(1, 0, 0, 0), kvo::VersionNumber(2, 0, 0, 0), kvo::os::WindowsPath(L"x"));
    kvo::base::WStringWriter writer;
    event.dump(writer);
    EXPECT_EQ(writer.getString(), L"Event");
    EXPECT_EQ(event.getUid(), 0x2004Du);
    EXPECT_EQ(event.getClassName(), L"ConversionEvent");
    EXPECT_TRUE(event.isSubclassOf(0x20001));
    EXPECT_FALSE(event.isSubclassOf(0x2002C));
}
