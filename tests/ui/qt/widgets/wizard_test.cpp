/*
 * These tests check what Wizard adds to QWizard: window flags, translated button texts and page
 * titles that stay as they were set. Flags are compared with those of a plain QWizard, and button
 * texts with and without entries in the global translation table. Because that table is shared by
 * the whole process, a scoped helper fills it before the wizard is built and empties it again
 * afterwards. The page test walks forwards and back through three pages to see that entering one
 * does not change its titles.
 */
#include "kvo/translate.h"
#include "kvo/ui/qt/widgets/wizard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using kvo::ui::qt::Wizard;
using kvo::ui::qt::WizardPage;

namespace {

// Loads translations for one test and removes them afterwards.
class Translations
{
public:
    // The entries are kept as a member because the destructor needs their keys.
    explicit Translations(std::map<std::wstring, std::wstring> entries) : m_entries(std::move(entries))
    {
        // Use keys the table does not hold yet: an existing entry is overwritten here and is gone,
        // not restored, after the destructor.
        for (const auto& entry : m_entries)
            kvo::getTranslationTable()[entry.first] = entry.second;
    }
    ~Translations()
    {
        for (const auto& entry : m_entries)
            kvo::getTranslationTable().erase(entry.first);
    }

private:
    std::map<std::wstring, std::wstring> m_entries;
};

} // namespace

TEST(Wizard, ShowsATitleBarWithSystemMenuUnlessTheCallerChoseHints)
{
    const Qt::WindowFlags decorations = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    // CustomizeWindowHint decides: when the caller gives it, the flags pass unchanged; otherwise
    // the three decorations are added to whatever was given, such as WindowStaysOnTopHint.
    const struct {
        Qt::WindowFlags given;
        Qt::WindowFlags passed;   // what the wizard hands to QWizard
    } cases[] = {
        {Qt::WindowFlags(), decorations},
        {Qt::WindowStaysOnTopHint, Qt::WindowStaysOnTopHint | decorations},
        {Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint, Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint},
        {Qt::CustomizeWindowHint, Qt::CustomizeWindowHint},
    };
    for (const auto& c : cases) {
        Wizard wizard(nullptr, c.given);
        // QWizard adjusts the flags it receives, so the expected value is read from a real one and
        // not written out.
        QWizard plain(nullptr, c.passed);
        EXPECT_EQ(int(wizard.windowFlags()), int(plain.windowFlags())) << int(c.given);
    }
    Wizard wizard;
    EXPECT_EQ(wizard.windowFlags() & decorations, decorations);
    EXPECT_FALSE(wizard.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST(Wizard, ButtonTextsPassTheTranslationLookup)
{
    {
        // With no entry in the table the key itself is the text. The block ends this wizard before
        // any translation is loaded.
        Wizard wizard;
        EXPECT_EQ(wizard.buttonText(QWizard::BackButton), QString("< &Back"));
        EXPECT_EQ(wizard.buttonText(QWizard::NextButton), QString("&Next >"));
        EXPECT_EQ(wizard.buttonText(QWizard::FinishButton), QString("&Finish"));
        EXPECT_EQ(wizard.buttonText(QWizard::CancelButton), QString("&Cancel"));
    }
    // Declared before the wizard, so the entries are there when it is built and are removed only
    // after it is gone.
    Translations german({{L"&Next >", L"&Weiter >"}, {L"&Finish", L"&Fertig"}});
    Wizard wizard;
    EXPECT_EQ(wizard.buttonText(QWizard::NextButton), QString("&Weiter >"));
    EXPECT_EQ(wizard.buttonText(QWizard::BackButton), QString("< &Back"));
    // Texts set by the caller are shown as given.
    wizard.setButtonText(QWizard::FinishButton, std::wstring(L"&Finish"));
    // "&Finish" is also a key in the table, so a lookup here would have given "&Fertig".
    EXPECT_EQ(wizard.buttonText(QWizard::FinishButton), QString("&Finish"));
}

TEST(Wizard, EnteringPagesLeavesTheirTitles)
{
    const struct {
        QWizard::WizardStyle style;
        const char* startTitle;
        const char* startSubTitle;
    } cases[] = {
        {QWizard::ClassicStyle, "", ""},
        {QWizard::ClassicStyle, "Welcome", ""},
        {QWizard::ClassicStyle, "", "Sub"},
        {QWizard::ModernStyle, "", ""},
    };
    for (const auto& c : cases) {
        Wizard wizard;
        wizard.setWizardStyle(c.style);
        WizardPage* start = new WizardPage;
        start->setTitle(c.startTitle);
        start->setSubTitle(c.startSubTitle);
        WizardPage* untitled = new WizardPage;
        WizardPage* titled = new WizardPage;
        titled->setTitle("Last");
        // The wizard takes ownership of the pages, and next() follows the order in which they were
        // added.
        wizard.addPage(start);
        wizard.addPage(untitled);
        wizard.addPage(titled);
        // Showing the wizard is what enters the first page; until then there is no current page.
        wizard.show();
        EXPECT_EQ(wizard.currentPage(), start);
        EXPECT_EQ(start->title(), QString(c.startTitle));
        EXPECT_EQ(start->subTitle(), QString(c.startSubTitle));
        wizard.next();
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), titled);
        EXPECT_TRUE(untitled->title().isEmpty());
        EXPECT_EQ(titled->title(), QString("Last"));
        // Going back reaches the start page a second time, so its title is checked after a return
        // as well.
        wizard.back();
        wizard.back();
        EXPECT_EQ(start->title(), QString(c.startTitle));
    }
}
