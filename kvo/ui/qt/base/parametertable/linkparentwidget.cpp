/*
 * Shows the path of a value, how many references it has and who refers to it. The constructor
 * creates the labels and the list, arranges them in nested layouts and ends with languageChange,
 * which sets the captions and calls updateContents for the values. Calling languageChange again
 * refreshes both, since the contents are read from the link parent each time.
 */
#include "kvo/ui/qt/base/parametertable/linkparentwidget.h"

#include <QSizePolicy>

#include <list>

#include "kvo/base/array/displaypath.h"
#include "kvo/base/array/linkparent.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/listboxes/listbox.h"

namespace kvo::ui::qt::base {

namespace {

// The label belongs to the parent given, which deletes it as its Qt child.
kvo::ui::qt::Label* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new kvo::ui::qt::Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Bold, and taking the room beside its caption.
void makeValueLabel(kvo::ui::qt::Label* label)
{
    label->setBold(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A newly built policy has this flag off, so it is carried over from the label; otherwise a
    // label whose height depends on its width would lose that behaviour.
    policy.setHeightForWidth(label->sizePolicy().hasHeightForWidth());
    label->setSizePolicy(policy);
}

} // namespace

// The labels must exist before makeValueLabel and the layouts use them, and languageChange comes
// last because it writes into all of them.
LinkParentWidget::LinkParentWidget(kvo::base::LinkParentBase* linkParent, QWidget* parent, Qt::WindowFlags flags)
    : Frame(parent, flags)
    , m_linkParent(linkParent)
    , m_pathLabel(makeLabel(this, "pathLabel"))
    , m_pathValueLabel(makeLabel(this, "pathValueLabel"))
    , m_linkCountLabel(makeLabel(this, "linkCountLabel"))
    , m_linkCountValueLabel(makeLabel(this, "linkCountValueLabel"))
    , m_referencesLabel(makeLabel(this, "referencesLabel"))
    , m_referencesListBox(new kvo::ui::qt::ListBox(this, "referencesListBox"))
{
    makeValueLabel(m_pathValueLabel);
    makeValueLabel(m_linkCountValueLabel);

    auto* layout = new kvo::ui::qt::VBoxLayout(this);
    layout->setObjectName(QStringLiteral("layout"));
    layout->setContentsMargins(6, 6, 6, 6);
    // Created without a parent; addLayout below hands it to the outer layout. The same goes for
    // the other inner layouts.
    auto* topLayout = new kvo::ui::qt::VBoxLayout;
    topLayout->setObjectName(QStringLiteral("topLayout"));
    auto* pathLayout = new kvo::ui::qt::HBoxLayout;
    pathLayout->setObjectName(QStringLiteral("pathLayout"));
    pathLayout->setSpacing(2);
    pathLayout->addWidget(m_pathLabel);
    pathLayout->addWidget(m_pathValueLabel);
    auto* linkCountLayout = new kvo::ui::qt::HBoxLayout;
    linkCountLayout->setObjectName(QStringLiteral("linkCountLayout"));
    linkCountLayout->setSpacing(2);
    linkCountLayout->addWidget(m_linkCountLabel);
    linkCountLayout->addWidget(m_linkCountValueLabel);
    topLayout->addLayout(pathLayout);
    topLayout->addLayout(linkCountLayout);
    auto* referencesLayout = new kvo::ui::qt::VBoxLayout;
    referencesLayout->setObjectName(QStringLiteral("referencesLayout"));
    referencesLayout->setSpacing(1);
    referencesLayout->addWidget(m_referencesLabel);
    referencesLayout->addWidget(m_referencesListBox);
    layout->addLayout(topLayout);
    layout->addLayout(referencesLayout);

    languageChange();
}

LinkParentWidget::~LinkParentWidget() = default;

void LinkParentWidget::languageChange()
{
    m_pathLabel->setText(kvo::translate(L"Path:"));
    m_linkCountLabel->setText(kvo::translate(L"Number of References:"));
    m_referencesLabel->setText(kvo::translate(L"There is a Reference by:"));
    // The captions are set by now, so a failure while reading the link parent is logged and costs
    // only the contents. Nothing thrown there leaves the slot.
    try {
        updateContents();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_languageChange, CLS_LinkParentWidget));
    }
}

// Clearing the list first keeps a repeated call from adding the same entries again. With a null
// link parent the value labels are emptied too, and nothing is read.
void LinkParentWidget::updateContents()
{
    m_referencesListBox->clear();
    if (!m_linkParent) {
        m_pathValueLabel->setText(std::wstring());
        m_linkCountValueLabel->setText(std::wstring());
        return;
    }
    std::wstring path;
    // Caught here rather than in languageChange, so that a path that cannot be determined still
    // lets the count and the list be filled.
    try {
        kvo::base::DisplayPath displayPath;
        m_linkParent->determineDisplayPath(displayPath, nullptr);
        path = kvo::translate(kvo::base::DisplayPathFormat::getDotted().format(displayPath));
    } catch (const kvo::Exception&) {
        path = kvo::translate(L"Error determining path");
    }
    m_pathValueLabel->setText(path);
    m_linkCountValueLabel->setText(kvo::StringConverter::intToWString(m_linkParent->getNumberOfChildren()));
    // The holder is kept in a local so that the list the loop runs over stays alive until the loop
    // ends. The count above comes from a separate call, not from the size of this list.
    const auto paths = m_linkParent->getLinkPaths();
    std::list<std::wstring> texts;
    for (const kvo::base::WStringPath& linkPath : paths->getObject())
        texts.push_back(kvo::translate(linkPath.toWString()));
    m_referencesListBox->insertStringList(texts, -1);
}

} // namespace kvo::ui::qt::base
