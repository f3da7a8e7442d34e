/*
 * Drives LicenseAgreementWidget through its child widgets and setters and checks the signals it
 * sends. The Agreement helper builds the widget, records each acceptanceChanged value, finds the
 * buttons, text and check box, and shows the widget. The tests then click or call a setter and use
 * take() to read what was reported since the last look. Choosing acceptance reports and recolours
 * the text, while the show option changes silently.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/ui/qt/base/licenseagreementwidget.h"
#include "kvo/ui/qt/widgets/textedit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using kvo::ui::qt::base::LicenseAgreementWidget;

namespace {

// Must equal the button texts exactly, mnemonic marks included, since the buttons are told apart
// by them. With another wording the pointers would stay null.
const char* const acceptText = "I &accept the terms in this license agreement";
const char* const declineText = "I &do not accept the terms in this license agreement";
// Compared as whole strings, so spacing counts as well as colour: white once accepted, pale yellow
// while declined.
const char* const acceptedStyle = "QTextEdit { background-color: white; }";
const char* const declinedStyle = "QTextEdit { background-color: rgb(255, 255, 228); }";

// The widget's parts, found as a user of the widget finds them, and the signals it sent.
struct Agreement
{
    explicit Agreement(const std::wstring& text) : widget(text)
    {
        // Connected before anything is clicked or shown. The lambda holds this, so the object has
        // to stay where it was built.
        QObject::connect(&widget, &LicenseAgreementWidget::acceptanceChanged,
                         [this](bool state) { reports.push_back(state); });
        for (QRadioButton* button : widget.findChildren<QRadioButton*>()) {
            if (button->text() == QLatin1String(acceptText))
                accept = button;
            else if (button->text() == QLatin1String(declineText))
                decline = button;
        }
        // Looked up by object name, while the check box on the next line is found by its type
        // alone.
        textBox = widget.findChild<QTextEdit*>(QStringLiteral("text"));
        showOption = widget.findChild<QCheckBox*>();
        // Needed for the isVisible() checks: a child of a window that is not shown never counts as
        // visible.
        widget.show();
    }

    // Hands over the recorded values and leaves the list empty, so each check sees only what came
    // after the previous one.
    std::vector<bool> take() { return std::exchange(reports, {}); }

    LicenseAgreementWidget widget;
    QRadioButton* accept = nullptr;
    QRadioButton* decline = nullptr;
    QTextEdit* textBox = nullptr;
    QCheckBox* showOption = nullptr;
    std::vector<bool> reports;
};

} // namespace

TEST(LicenseAgreementWidget, OpensDeclined)
{
    Agreement agreement(L"The terms.");
    // Stops the test here if a part was not found, before the pointers are used.
    ASSERT_TRUE(agreement.accept && agreement.decline && agreement.textBox && agreement.showOption);
    EXPECT_TRUE(agreement.decline->isChecked());
    EXPECT_FALSE(agreement.accept->isChecked());
    EXPECT_EQ(agreement.textBox->toPlainText(), QStringLiteral("The terms."));
    EXPECT_TRUE(agreement.textBox->isReadOnly());
    EXPECT_EQ(agreement.textBox->styleSheet(), QLatin1String(declinedStyle));
    EXPECT_FALSE(agreement.showOption->isVisible());
    EXPECT_FALSE(agreement.showOption->isChecked());
    EXPECT_TRUE(agreement.accept->isVisible());
    EXPECT_TRUE(agreement.take().empty()) << "nothing sent";
    EXPECT_NE(agreement.widget.findChild<QWidget*>(QStringLiteral("licenseAgreementWidgetBox")), nullptr);
}

TEST(LicenseAgreementWidget, EveryChoiceIsReported)
{
    Agreement agreement(L"The terms.");
    agreement.accept->click();
    // The button is already checked, yet this click is reported as well: two clicks give {true,
    // true}.
    agreement.accept->click();
    EXPECT_EQ(agreement.take(), (std::vector<bool>{true, true}));
    EXPECT_EQ(agreement.textBox->styleSheet(), QLatin1String(acceptedStyle));

    agreement.widget.setAccepted(true);
    EXPECT_EQ(agreement.take(), (std::vector<bool>{true})) << "again, though nothing changed";
    EXPECT_TRUE(agreement.accept->isChecked());

    // Both buttons change state here, but a single false is reported.
    agreement.decline->click();
    EXPECT_EQ(agreement.take(), (std::vector<bool>{false}));
    EXPECT_EQ(agreement.textBox->styleSheet(), QLatin1String(declinedStyle));

    agreement.widget.setAccepted(true);
    EXPECT_EQ(agreement.take(), (std::vector<bool>{true}));
    EXPECT_TRUE(agreement.accept->isChecked());
    agreement.widget.setAccepted(false);
    EXPECT_EQ(agreement.take(), (std::vector<bool>{false}));
    EXPECT_TRUE(agreement.decline->isChecked());
    EXPECT_EQ(agreement.textBox->styleSheet(), QLatin1String(declinedStyle));
}

TEST(LicenseAgreementWidget, ShowOptionFollowsTheCheckBoxWithoutSignals)
{
    Agreement agreement(L"");
    EXPECT_EQ(agreement.textBox->toPlainText(), QString());
    agreement.widget.setShowOptionText(L"Do not show again");
    agreement.widget.setShowOptionVisible(true);
    EXPECT_TRUE(agreement.showOption->isVisible());
    EXPECT_EQ(agreement.showOption->text(), QStringLiteral("Do not show again"));

    // The click changes the box and, through its signal, the option state that the widget stores.
    agreement.showOption->click();
    EXPECT_TRUE(agreement.showOption->isChecked());
    // The stored state is now true: setting it again leaves a box changed behind its back alone.
    {
        // Keeps the change from reaching the widget: the box is now unchecked while the stored
        // state is still true.
        const QSignalBlocker blocker(agreement.showOption);
        agreement.showOption->setChecked(false);
    }
    agreement.widget.setShowOption(true);
    EXPECT_FALSE(agreement.showOption->isChecked());
    // Brings the stored state to false, which the box already shows. Only then does the next call
    // with true count as a change and check the box.
    agreement.widget.setShowOption(false);
    EXPECT_FALSE(agreement.showOption->isChecked());
    agreement.widget.setShowOption(true);
    EXPECT_TRUE(agreement.showOption->isChecked());
    EXPECT_TRUE(agreement.take().empty());
}

TEST(LicenseAgreementWidget, HiddenAcceptanceChangesOnlyThroughSetAccepted)
{
    Agreement agreement(L"The terms.");
    agreement.widget.setAcceptanceVisible(false);
    EXPECT_FALSE(agreement.accept->isVisible());
    EXPECT_FALSE(agreement.decline->isVisible());
    // The setter still reports and recolours while the buttons are hidden.
    agreement.widget.setAccepted(true);
    EXPECT_EQ(agreement.take(), (std::vector<bool>{true}));
    EXPECT_EQ(agreement.textBox->styleSheet(), QLatin1String(acceptedStyle));
    agreement.widget.setAcceptanceVisible(true);
    // The choice made while the buttons were hidden is there when they come back.
    EXPECT_TRUE(agreement.accept->isChecked());
}
