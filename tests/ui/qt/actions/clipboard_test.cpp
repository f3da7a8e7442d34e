/*
 * Checks that clipboard texts are kept on the system clipboard and that an array held beside a
 * text lives only as long as that text is the clipboard's content. Changes made through Qt stand
 * in for other programs. Both the clipboard and ClipboardData are shared by the process, so state
 * carries over from one step to the next.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/ui/qt/actions/clipboard.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::ui::qt::ClipboardData;
using kvo::ui::qt::ClipboardNotifier;

TEST(Clipboard, TextsLiveOnTheSystemClipboard)
{
    kvo::ui::qt::setClipboardText(L"Gr\u00f6\u00dfe");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e"));
    EXPECT_EQ(kvo::ui::qt::getClipboardText(), L"Gr\u00f6\u00dfe");
    EXPECT_TRUE(kvo::ui::qt::hasClipboardText());

    // Setting the text past the framework's functions proves that getClipboardText reads the
    // system clipboard and not a remembered copy.
    QApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    EXPECT_EQ(kvo::ui::qt::getClipboardText(), L"from elsewhere");

    // Empty text is not stored as an empty entry: the clipboard ends up with no content at all.
    kvo::ui::qt::setClipboardText(L"");
    EXPECT_TRUE(QApplication::clipboard()->text().isNull()) << "an empty text clears the system clipboard";
    EXPECT_EQ(QApplication::clipboard()->mimeData(), nullptr);
    EXPECT_FALSE(kvo::ui::qt::hasClipboardText());
    EXPECT_EQ(kvo::ui::qt::getClipboardText(), L"");
}

TEST(Clipboard, DataHeldForAnEarlierContentGoesWhenTheClipboardChanges)
{
    ClipboardData& data = ClipboardData::getInstance();
    int notified = 0;
    QMetaObject::Connection connection =
        QObject::connect(&ClipboardData::getNotifier(), &ClipboardNotifier::dataChanged, [&notified]() { ++notified; });

    SmartItem<Array> array(new Array);
    data.setArray(array, L"copied");
    // Putting the text on the clipboard is itself a change and sends a notification. That one must
    // not release the array that was just set.
    EXPECT_EQ(notified, 1) << "the text went onto the system clipboard";
    EXPECT_EQ(data.getArray().get(), array.get()) << "the array stays with the text it came with";
    EXPECT_EQ(data.getText(), L"copied");

    QApplication::clipboard()->setText(QStringLiteral("someone else's"));
    // A change from outside is notified once, and the array goes because it no longer matches the
    // content.
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(data.getArray().get(), nullptr);
    EXPECT_EQ(data.getText(), L"someone else's");

    // A plain text releases an array held before it.
    data.setArray(array, L"copied again");
    data.setText(L"plain");
    EXPECT_EQ(data.getArray().get(), nullptr);
    EXPECT_EQ(data.getText(), L"plain");

    data.setArray(array, L"copied again");
    // Clearing drops the array as well as the text, leaving nothing valid.
    data.clear();
    EXPECT_EQ(data.getArray().get(), nullptr);
    EXPECT_FALSE(data.isValid());
    // The lambda refers to the local counter, while the notifier outlives this test, so a later
    // change would write to a dead variable.
    QObject::disconnect(connection);
}
