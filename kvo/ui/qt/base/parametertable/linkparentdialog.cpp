/*
 * Puts a LinkParentWidget on the single tab of a dialog with an Ok button.
 */
#include "kvo/ui/qt/base/parametertable/linkparentdialog.h"

#include "kvo/translate.h"
#include "kvo/ui/qt/base/parametertable/linkparentwidget.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/tabs/tabwidget.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

// KvoDialog gets null in place of a settings store. The link parent is only passed on to the
// widget, and the tab widget belongs to m_workFrame, which deletes it as its Qt child.
LinkParentDialog::LinkParentDialog(kvo::base::LinkParentBase* linkParent, QWidget* parent, Qt::WindowFlags flags)
    : KvoDialog(nullptr, parent, flags)
{
    setWindowTitle(toQString(kvo::translate(L"Reference Properties")));
    auto* tabs = new kvo::ui::qt::TabWidget(m_workFrame);
    auto* widget = new LinkParentWidget(linkParent, tabs);
    widget->setObjectName(QStringLiteral("linkParentWidget"));
    tabs->addTab(widget, kvo::translate(L"Properties"));
    m_frameLayout->addWidget(tabs);
    setButtons(Ok, Ok, true);
}

LinkParentDialog::~LinkParentDialog() = default;

} // namespace kvo::ui::qt::base
