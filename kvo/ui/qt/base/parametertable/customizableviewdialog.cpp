/*
 * Lets the user edit a settings object on a deep copy and writes the copy back on request. The
 * constructor makes the copy, has the factory build a view for it and gives that view to the
 * parameter table as provider. A router then calls onWorkingCopyChanged for changes of the copy,
 * which marks the dialog's data as changed. applyChanges closes the loop by updating the object
 * from the copy.
 */
#include "kvo/ui/qt/base/parametertable/customizableviewdialog.h"

#include <QSize>

#include "kvo/base/array/arraychange.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/cast.h"
#include "kvo/iid.h"
#include "kvo/ui/base/customizableview.h"
#include "kvo/ui/base/globalcustomizableviewfactory.h"
#include "kvo/ui/base/parametersetprovider.h"
#include "kvo/ui/qt/base/parametertable/parametersetwidget.h"
#include "kvo/ui/qt/events/eventrouter.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/widgets/layouts.h"

namespace kvo::ui::qt::base {

namespace {

using ChangeRouter = kvo::ui::qt::EventRouter<CustomizableViewDialog, kvo::base::ArrayChange>;

} // namespace

CustomizableViewDialog::CustomizableViewDialog(const kvo::base::SmartItem<kvo::base::Customizable>& customizable,
                                               bool readOnly, int expansionLevel, const std::wstring& title,
                                               const QSize& initialSize, kvo::util::PersistentSettings* settings,
                                               const kvo::base::WStringPath& settingsKey, QWidget* parent)
    : KvoDialog(settings, parent, Qt::WindowContextHelpButtonHint), m_target(customizable)
{
    // Only the copy is edited, so Cancel leaves the object as it was.
    m_workingCopy = kvo::Cast::dynamicPointerCast<kvo::base::Customizable>(m_target->deepCopy(true, false));
    {
        // The braces end this local reference early, so afterwards the dialog itself holds no
        // reference to the view.
        kvo::base::SmartItem<kvo::ui::base::CustomizableView> view =
            kvo::ui::base::GlobalCustomizableViewFactory::make(*m_workingCopy, true);
        m_parameterSetWidget = new ParameterSetWidget(expansionLevel, m_workFrame);
        m_parameterSetWidget->setObjectName(QStringLiteral("parameterSetWidget"));
        // The table keeps the view alive as its provider.
        m_parameterSetWidget->setParameterSetProvider(
            &kvo::Cast::dynamicReferenceCast<kvo::ui::base::ParameterSetProvider>(*view),
            kvo::base::ParameterOptions(true, true));
    }
    m_parameterSetWidget->setReadOnly(readOnly);
    m_frameLayout->addWidget(m_parameterSetWidget);

    // Connected only after the table has its provider, so changes of the copy made during that
    // setup do not mark the data as changed.
    m_changeRouter = new ChangeRouter(*m_workingCopy, this, &CustomizableViewDialog::onWorkingCopyChanged);

    if (readOnly)
        setButtons(Close, Close, true);
    else
        setButtons(Ok | Cancel | Apply, Ok, true);

    if (!title.empty()) {
        setWindowTitle(title);
    } else {
        // The set is available only now that the provider is in place; without a valid set the
        // title is empty.
        const kvo::base::SmartItem<kvo::base::ParameterSet> set = m_parameterSetWidget->getParameterSet();
        setWindowTitle(set.isValid() ? set->getName() : std::wstring());
    }
    // Once the button row exists, so that fitting takes it into account.
    if (initialSize.width() >= 0 && initialSize.height() >= 0)
        resize(initialSize);
    else
        adjustSize();
    usePersistentSettings(settingsKey);
}

// Members are destroyed after this body, so the router goes while m_workingCopy is still held.
CustomizableViewDialog::~CustomizableViewDialog()
{
    // No change of the copy reaches a dialog that is going.
    delete m_changeRouter;
}

// A refused edit returns before the update and leaves the object untouched. The copy stays in use
// after a successful call, so Apply can be followed by more edits and another Apply.
bool CustomizableViewDialog::applyChanges()
{
    if (!m_parameterSetWidget->finishEditing(false))
        return false;
    m_target->update(*m_workingCopy, false, false, false, kvo::Iid::null());
    return true;
}

void CustomizableViewDialog::onWorkingCopyChanged(kvo::base::ArrayChange&)
{
    setDataChanged(true);
}

} // namespace kvo::ui::qt::base
