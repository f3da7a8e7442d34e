/*
 * Checks that the push button is not auto-default, whichever constructor made it and with or
 * without a dialog around it, and that button texts and tips can be given as wide strings.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/ui/qt/widgets/buttons.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <string>

TEST(PushButton, IsNeverAutoDefault)
{
    QDialog dialog;
    QPushButton qtButton(QStringLiteral("Qt"), &dialog);
    // This is the control: if the dialog did not make Qt's button auto-default, the checks below
    // would prove nothing.
    ASSERT_TRUE(qtButton.autoDefault()) << "Qt's own button is auto-default inside a dialog";
    kvo::ui::qt::PushButton withText(L"&Browse...", &dialog);
    kvo::ui::qt::PushButton withoutText(&dialog);
    kvo::ui::qt::PushButton alone(L"alone");
    for (const kvo::ui::qt::PushButton* button : {&withText, &withoutText, &alone})
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    EXPECT_EQ(withText.text(), QStringLiteral("&Browse..."));
    withText.setToolTip(std::wstring(L"tip"));
    withText.setStatusTip(std::wstring(L"status"));
    EXPECT_EQ(withText.toolTip(), QStringLiteral("tip"));
    EXPECT_EQ(withText.statusTip(), QStringLiteral("status"));
}

TEST(CheckBox, ButtonsTakeWideText)
{
    kvo::ui::qt::CheckBox box(L"Gr\u00f6\u00dfe");
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and \x9fe would be one character.
    EXPECT_EQ(box.text(), QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e"));
    box.setText(std::wstring(L"other"));
    EXPECT_EQ(box.text(), QStringLiteral("other"));
    kvo::ui::qt::RadioButton radio(L"Gr\u00f6\u00dfe");
    EXPECT_EQ(radio.text(), QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e"));
}
