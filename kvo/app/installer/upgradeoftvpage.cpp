// kvo/app/installer/upgradeoftvpage.cpp
#include "kvo/app/installer/upgradeoftvpage.h"

#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/settingsupgrade.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/app/installer/upgradeoftvlistviewitem.h"
#include "kvo/logitem.h"
#include "kvo/logtext.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/oserror.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/fontmetrics.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/images/imageproviderbase.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/listview/qt3listview.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QPixmap>
#include <QTreeWidgetItem>

#include <algorithm>

namespace kvo::app::installer {

using kvo::os::WindowsPath;

namespace {

// Message-box button codes.
constexpr int OkButton = 1;
constexpr int CancelButton = 2;
constexpr int ContinueButton = 8;
constexpr int NormalImportance = 50;

// Works on its own copy, so the caller's path keeps its form.
WindowsPath normalized(WindowsPath path)
{
    path.normalize();
    return path;
}

// Wraps the message and its path in a log item and shows that in a modal box over the page. A
// second button of 0 stands for a box with one button, as the import errors use it.
int showProblem(QWidget* parent, const wchar_t* caption, int type, const LogMessage& message,
                const WindowsPath& path, int first, int second, int defaultButton)
{
    const LogItem item(LogText(message, {kvo::os::toPathArgument(path)}),
                       KVO_HERE(FNC_checkCanGoToNextPage, CLS_UpgradeOfTvPage), type, nullptr, NormalImportance,
                       std::wstring());
    return kvo::ui::qt::base::LogMessageBox::show(nullptr, kvo::translate(caption), item, first, second,
                                                  defaultButton, false, parent);
}

struct Choice
{
    // Untranslated; the ampersand marks the letter that works as the keyboard shortcut.
    const wchar_t* text;
    int id;
};

// Two radio buttons in a vertical box of their own, grouped under their ids.
kvo::ui::qt::ButtonGroup* addChoice(QWidget* page, QBoxLayout* into, const char* layoutName, const Choice& first,
                                    const Choice& second, int checkedId)
{
    auto* layout = new kvo::ui::qt::VBoxLayout;
    layout->setObjectName(QString::fromLatin1(layoutName));
    layout->setSpacing(0);
    into->addLayout(layout);
    // A button group is exclusive by default, so checking one button unchecks the other, and
    // checkedId gives the id of the one that is left.
    auto* group = new kvo::ui::qt::ButtonGroup(page);
    for (const Choice& choice : {first, second}) {
        auto* button = new kvo::ui::qt::RadioButton(kvo::translate(choice.text), page);
        layout->addWidget(button);
        group->addButton(button, choice.id);
        // checkedId has to be one of the two ids, otherwise the group starts with nothing checked.
        button->setChecked(choice.id == checkedId);
    }
    return group;
}

} // namespace

// Builds the page from top to bottom with Use and Import preselected. The list, the state label
// and both groups must exist before fitColumns and updateComplete run at the end, because those
// two read them.
UpgradeOfTvPage::UpgradeOfTvPage(QWidget* wizard)
    : InstallationWizardMainPage(L"Upgrade Orlane for Talvor", wizard)
{
    contentLayout->addWidget(
        new kvo::ui::qt::Label(kvo::translate(L"A previous installation of Orlane for Talvor has been found."), this));

    m_upgradeChoice = addChoice(this, contentLayout, "upgradeGroupLayout", {L"I&gnore Previous Installation",
                                SettingsUpgrade::Ignore}, {L"&Use Previous Installation", SettingsUpgrade::Use},
                                SettingsUpgrade::Use);
    // idClicked comes from a click and not from setChecked, so code that checks a button itself
    // has to call the slot too, as setTargetDirectory does.
    connect(m_upgradeChoice, &QButtonGroup::idClicked, this,
            &UpgradeOfTvPage::onUpgradeTargetChanged);

    auto* usePreviousSettingsLayout = new kvo::ui::qt::HBoxLayout;
    usePreviousSettingsLayout->setObjectName(QStringLiteral("usePreviousSettingsLayout"));
    usePreviousSettingsLayout->setSpacing(0);
    contentLayout->addLayout(usePreviousSettingsLayout);
    // Indents the list and the import choice by 20 pixels, so that they read as belonging to the
    // Use button above.
    usePreviousSettingsLayout->addItem(new kvo::ui::qt::SpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    auto* inPreviousSettingsLayout = new kvo::ui::qt::VBoxLayout;
    inPreviousSettingsLayout->setObjectName(QStringLiteral("inPreviousSettingsLayout"));
    inPreviousSettingsLayout->setSpacing(6);
    usePreviousSettingsLayout->addLayout(inPreviousSettingsLayout);

    m_list = new kvo::ui::qt::Qt3ListView(this);
    const QFontMetrics metrics(m_list->font());
    m_list->addColumn(kvo::translate(L"Version"), -1);
    m_list->addColumn(kvo::translate(L"CMM Settings File"), -1);
    // The first width comes from a sample text in the list's own font plus 4 pixels; fitColumns
    // can widen it later.
    m_list->addColumn(kvo::translate(L"File Date"), metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + 4);
    m_list->addColumn(kvo::translate(L"CMM Serial Number"),
                      metrics.horizontalAdvance(QStringLiteral("RW111222333-X44444")) + 4);
    m_list->addColumn(std::wstring(), kvo::ui::qt::ImageProviderBase::getWidth(2, false) + 4);
    m_list->setAllColumnsShowFocus(true);
    // Sorts by version in descending order, so the highest version is on top.
    m_list->setSorting(0, false);
    m_list->setShowSortIndicator(true);
    // Cutting in the middle keeps both the start of the path and the file name in sight.
    m_list->setColumnElideMode(1, kvo::ui::qt::ElideMode::Middle);
    // Only the path column stretches with the list; the user can drag the others.
    for (int column = 0; column < m_list->columns(); ++column)
        m_list->header()->setSectionResizeMode(column, column == 1 ? QHeaderView::Stretch : QHeaderView::Interactive);
    inPreviousSettingsLayout->addWidget(m_list);
    // Disabled, the list greys its selection and background too, not only its texts.
    QPalette palette = m_list->palette();
    const QColor window = palette.color(QPalette::Disabled, QPalette::Window);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    // darker(115) divides the brightness by 1.15, so a value of 230 becomes 200: the selected row
    // still stands out from the grey background.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, window.darker(115));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText,
                     palette.color(QPalette::Disabled, QPalette::Text).darker(150));
    m_list->setPalette(palette);
    m_stateLabel = new kvo::ui::qt::CompositeLabel(this);
    m_stateLabel->setObjectName(QStringLiteral("_stateLabel"));
    m_stateLabel->setWordWrap(true);
    inPreviousSettingsLayout->addWidget(m_stateLabel);
    // The signal has several overloads; this picks the one that hands over the item.
    connect(m_list, QOverload<kvo::ui::qt::Q3ListViewItem*>::of(&kvo::ui::qt::Q3ListView::selectionChanged), this,
            &UpgradeOfTvPage::onUpgradeSelectionChanged);

    m_cmmChoice = addChoice(this, inPreviousSettingsLayout, "cmmGroupLayout",
                            {L"&Import CMM Settings", SettingsUpgrade::Import},
                            {L"&Activate CMM Settings", SettingsUpgrade::Activate}, SettingsUpgrade::Import);

    // There are no candidates yet, so this hides the serial number column and fits the others to
    // their headers.
    fitColumns();
    updateComplete();
}

UpgradeOfTvPage::~UpgradeOfTvPage() = default;

void UpgradeOfTvPage::setTargetDirectory(const WindowsPath& installationDirectory)
{
    // Another folder, other candidates: a choice made for the last ones does not carry over.
    m_upgradeChoice->button(SettingsUpgrade::Use)->setChecked(true);
    // setChecked does not emit idClicked, so the slot is called by hand on the next line to enable
    // the list and the import buttons again.
    m_cmmChoice->button(SettingsUpgrade::Import)->setChecked(true);
    onUpgradeTargetChanged(SettingsUpgrade::Use);
    // The old candidates still point to these rows; they are replaced straight after, before those
    // pointers are used to select a row.
    m_list->clear();
    findCandidates(installationDirectory);
    if (m_candidates.empty())
        return;
    // The rows are added in this order, each one after the row before it.
    std::sort(m_candidates.begin(), m_candidates.end(), isHigherVersion);
    kvo::ui::qt::Qt3ListViewItem* after = nullptr;
    // Taken by reference, because addItem stores the new row in the candidate and the selection
    // below needs it there.
    for (UpgradeCandidate& candidate : m_candidates)
        after = candidate.addItem(m_list, after);
    // Sorts only the vector, to bring the newest file to the front; the rows stay where they are,
    // and each candidate takes its row pointer along.
    std::sort(m_candidates.begin(), m_candidates.end(), isNewerFile);
    // The newest candidate may have a state without a row; then nothing is preselected, even when
    // other rows exist.
    if (m_candidates.front().getListItem())
        m_list->setSelected(m_candidates.front().getListItem(), true);
    fitColumns();
    updateComplete();
}

// Replaces the vector only. The rows are made in setTargetDirectory, which clears the list before
// it calls this.
void UpgradeOfTvPage::findCandidates(const WindowsPath& installationDirectory)
{
    m_candidates = UpgradeCandidates::findCandidates(installationDirectory);
}

bool UpgradeOfTvPage::needsDecision() const
{
    return UpgradeCandidates::needsDecision(m_candidates);
}

WindowsPath UpgradeOfTvPage::getTargetDataDirectory()
{
    return UpgradeCandidates::getTargetDataDirectory();
}

void UpgradeOfTvPage::upgradeSettings()
{
    if (m_candidates.empty())
        return;
    // The selected candidate may be null here, when no row is selected, and is handed on as it is.
    SettingsUpgrade::upgradeSettings(getSelectedCandidate(), m_upgradeChoice->checkedId(), m_cmmChoice->checkedId(),
                                     getTargetDataDirectory());
}

// Serves as the order for std::sort, as isHigherVersion does, so it has to be strict: for two
// equal candidates it must be false both ways round.
bool UpgradeOfTvPage::isNewerFile(const UpgradeCandidate& a, const UpgradeCandidate& b)
{
    return UpgradeCandidates::isNewerFile(a, b);
}

bool UpgradeOfTvPage::isHigherVersion(const UpgradeCandidate& a, const UpgradeCandidate& b)
{
    return UpgradeCandidates::isHigherVersion(a, b);
}

bool UpgradeOfTvPage::isPreferredVersion(const UpgradeCandidate& a, const UpgradeCandidate& b)
{
    return UpgradeCandidates::isPreferredVersion(a, b);
}

// Only returns the stored flag. A change that affects the answer has to go through updateComplete,
// which computes it again and tells the wizard.
bool UpgradeOfTvPage::isComplete() const
{
    return m_complete;
}

// The wizard calls this before it leaves the page; false keeps the user here.
bool UpgradeOfTvPage::validatePage()
{
    try {
        return checkCanGoToNextPage();
    } catch (...) {
        // Nothing may unwind into the wizard: the user stays on the page.
        kvo::ui::qt::logCurrentException(KVO_HERE(FNC_checkCanGoToNextPage, CLS_UpgradeOfTvPage));
        return false;
    }
}

void UpgradeOfTvPage::onUpgradeTargetChanged(int id)
{
    const bool enabled = id == SettingsUpgrade::Use;
    // Disabling leaves the selected row selected, so going from Use to Ignore and back finds the
    // earlier choice again.
    m_list->setEnabled(enabled);
    for (QAbstractButton* button : m_cmmChoice->buttons())
        button->setEnabled(enabled);
    updateComplete();
}

void UpgradeOfTvPage::onUpgradeSelectionChanged(kvo::ui::qt::Q3ListViewItem*)
{
    // The item is not needed, as updateComplete asks the list for its selection.
    updateComplete();
}

void UpgradeOfTvPage::updateComplete()
{
    const UpgradeCandidate* selected = getSelectedCandidate();
    // Ignoring needs no selection. Using needs a selected row whose state is Usable, so a corrupt
    // or missing settings file blocks the way on. The flag must be set before completeChanged is
    // emitted, since the wizard answers that signal by calling isComplete.
    m_complete = m_upgradeChoice->checkedId() != SettingsUpgrade::Use
                 || (selected && selected->getState() == UpgradeCandidate::Usable);
    updateStateText();
    emit completeChanged();
}

void UpgradeOfTvPage::fitColumns()
{
    // Each column is as wide as its header and its texts; the path takes what is left. Without
    // any serial number that column would only take room from the paths.
    QHeaderView* header = m_list->header();
    // Candidates without a row do not count, as their serial numbers are not on show.
    bool anySerial = false;
    for (const UpgradeCandidate& candidate : m_candidates)
        anySerial = anySerial || (candidate.getListItem() && !candidate.getSerialNumber().empty());
    m_list->setColumnHidden(3, !anySerial);
    const QFontMetrics metrics(m_list->font());
    // Column 1 is left out because it stretches over the rest.
    for (int column : {0, 2, 3, 4}) {
        // Starts from the present width, so a visible column only grows here: one the user has
        // widened stays wide. A text of 80 pixels asks for 92.
        int width = std::max(m_list->columnWidth(column), header->sectionSizeHint(column));
        for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = m_list->topLevelItem(row);
            // The cell's margins and focus frame on both sides.
            width = std::max(width, metrics.horizontalAdvance(item->text(column)) + 12);
        }
        m_list->setColumnWidth(column, width);
    }
}

void UpgradeOfTvPage::updateStateText()
{
    const UpgradeCandidate* selected = getSelectedCandidate();
    const bool use = m_upgradeChoice->checkedId() == SettingsUpgrade::Use;
    // When the previous installation is ignored the label is hidden, but its text is still brought
    // up to date below.
    m_stateLabel->setVisible(use);
    if (!selected) {
        // Clears the picture too, or that of the last selected state would stay beside the new
        // text.
        m_stateLabel->setPixmap(QPixmap());
        m_stateLabel->setText(kvo::translate(L"Select the installation whose settings are to be used."));
        return;
    }
    const int state = selected->getState();
    std::wstring text = kvo::translate(UpgradeOfTvListViewItem::getStateText(state)) + L".";
    // The state's text has no full stop of its own, so one was added above; a state that blocks
    // the page gets a second line saying what the user can do.
    if (state != UpgradeCandidate::Usable)
        text += L"\n" + kvo::translate(L"Select another installation, or ignore the previous installation.");
    m_stateLabel->setPixmap(kvo::ui::qt::ImageProvider::getPixmap(2, UpgradeOfTvListViewItem::getStatePicture(state)));
    m_stateLabel->setText(text);
}

// Points into the selected row's own copy of the candidate, so the pointer must not be kept once
// the list is cleared. With no selection the cast of null gives null.
const UpgradeCandidate* UpgradeOfTvPage::getSelectedCandidate() const
{
    const auto* item = dynamic_cast<const UpgradeOfTvListViewItem*>(m_list->selectedItem());
    return item ? &item->getCandidate() : nullptr;
}

// Import is checked for two conflicts that stop it with an error, while Activate asks the user to
// confirm. Nothing is copied or changed here; that is left to upgradeSettings.
bool UpgradeOfTvPage::checkCanGoToNextPage()
{
    const UpgradeCandidate* selected = getSelectedCandidate();
    const bool use = m_upgradeChoice->checkedId() == SettingsUpgrade::Use;
    if (use && m_cmmChoice->checkedId() == SettingsUpgrade::Import && selected) {
        const WindowsPath& settingsFile = selected->getSettingsFile();
        const WindowsPath target = getTargetDataDirectory();
        WindowsPath folder;
        folder.setToDirectoryOf(settingsFile);
        // The file already lies in the folder it would be imported into, so the copy would have
        // the same path as its source.
        if (folder == target) {
            showProblem(this, L"Import CMM Settings", LogType::Error, msg::SettingsFileInDefaultDirectory, settingsFile,
                        OkButton, 0, OkButton);
            return false;
        }
        WindowsPath name;
        name.setToNameOf(settingsFile);
        // With target C:\T and settings file D:\Old\a.x the import would write C:\T\a.x.
        const WindowsPath copy = normalized(target + name);
        // Stops before a file of that name in the target folder is touched; the message names the
        // file in the way, not the source.
        if (kvo::os::FileSystem::exists(copy)) {
            showProblem(this, L"Import CMM Settings", LogType::Error, msg::SettingsFilenameExists, copy,
                        OkButton, 0, OkButton);
            return false;
        }
    }
    // Ignoring, importing without a conflict and having no selection need no question.
    if (!use || m_cmmChoice->checkedId() != SettingsUpgrade::Activate || !selected)
        return true;
    return showProblem(this, L"Activate CMM Settings", LogType::Warning, msg::SettingsFileMightBecomeUnusable,
                       selected->getSettingsFile(), ContinueButton, CancelButton, CancelButton)
           == 1;
}

} // namespace kvo::app::installer
