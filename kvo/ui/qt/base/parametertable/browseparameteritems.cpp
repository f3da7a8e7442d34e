/*
 * Edits file and folder parameters in the table through a text editor with a browse button, and
 * carries a dialog's choice back into the parameter. createEditor attaches onBrowse to the button;
 * onBrowse calls the virtual browse, which the file and folder items implement with their own
 * dialogs. The dialog runs between the table's beginEditDialog and endEditDialog, and the table,
 * the item or the editor can vanish meanwhile, so nothing of them is touched until that has been
 * checked. A choice that differs from the editor's text is validated, written and ends the edit.
 */
#include "kvo/ui/qt/base/parametertable/browseparameteritems.h"

#include <QPointer>

#include "kvo/base/array/array.h"
#include "kvo/base/events/changeevent.h"
#include "kvo/base/parameters/text/browseparameter.h"
#include "kvo/base/parameters/text/pathprovider.h"
#include "kvo/base/parameters/text/windowsdirectoryparameter.h"
#include "kvo/base/parameters/text/windowsfileparameter.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/threads/functorbase.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/widgets/compositeedit.h"
#include "kvo/ui/qt/dialogs/filedialog.h"
#include "kvo/ui/qt/events/eventrouter.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

// Gives null when the base class makes no CompositeEdit. In a browse mode other than BrowseOnly
// and TypeAndBrowse the editor comes back as the base made it, with no handler attached.
QWidget* BrowseParameterItem::createEditor() const
{
    auto* editor = dynamic_cast<kvo::ui::qt::CompositeEdit*>(ParameterValueItem::createEditor());
    if (!editor)
        return nullptr;
    const auto parameter = getParameter(true);
    const int mode = kvo::Cast::dynamicReferenceCast<const kvo::base::BrowseParameter>(*parameter).getBrowseMode();
    if (mode != kvo::base::BrowseParameter::BrowseOnly && mode != kvo::base::BrowseParameter::TypeAndBrowse)
        return editor;
    if (mode == kvo::base::BrowseParameter::BrowseOnly)
        editor->setReadOnly(true);
    editor->setBrowseButtonVisible(true);
    // The editor goes before the item: the table ends every edit before it deletes its rows.
    auto* self = const_cast<BrowseParameterItem*>(this);
    // onBrowse changes the item while createEditor is const, hence the cast above.
    editor->setBrowseHandler(kvo::base::makeNormalFunctor(self, &BrowseParameterItem::onBrowse), editor);
    return editor;
}

// Returns true whether or not anything was chosen, so the result says nothing about the dialog's
// outcome; exceptions from browse are passed on.
bool BrowseParameterItem::onBrowse(QWidget* widget)
{
    auto* editor = dynamic_cast<kvo::ui::qt::CompositeEdit*>(widget);
    if (!editor)
        return true;
    // Taken before the dialog opens, as this text is both the dialog's starting point and what the
    // choice is compared with.
    const std::wstring current = editor->getLineEdit()->getText();
    std::wstring result;
    ParameterSetTable* owner = getParameterSetTable();
    // The dialog runs inside the editor: the table keeps the editor, and a rebuild or another
    // finish meanwhile gives the edit up, this item with its row perhaps gone.
    const QPointer<ParameterSetTable> table(owner);
    if (owner)
        owner->beginEditDialog(editor);
    bool chosen = false;
    try {
        chosen = browse(editor, current, result);
    } catch (...) {
        // beginEditDialog needs its endEditDialog on the failure path too, but only while the
        // table still exists.
        if (table)
            table->endEditDialog();
        throw;
    }
    // The order matters: the guarded pointer is tested before endEditDialog is called through it.
    // A true answer means the edit was given up, so editor and item must not be used any more.
    // Past this line owner is either null or still alive.
    if (owner && (!table || table->endEditDialog()))
        return true;
    if (chosen && result != current) {
        // The editor shows the choice too: ending the edit must not write text typed before.
        editor->setText(result);
        setText(result);
        const auto parameter = getParameter(true);
        // Validation comes before the write, so a text it rejects by throwing does not reach the
        // values.
        parameter->validateWString(result);
        // The write carries the table's id, or the null id for an item without a table.
        parameter->setWStringValue(result, *getValues(true), false, owner ? owner->getIid() : kvo::Iid::null(), -1);
        if (owner)
            owner->endEdit(true);
    } else if (!editor->getLineEdit()->isModified()) {
        if (owner)
            owner->endEdit(false);
    }
    return true;
}

// The router passes the parameter's change events to onParameterChanged. It is made even without a
// parameter, and the item owns it until the destructor.
WindowsFileParameterItem::WindowsFileParameterItem(Q3Table* table,
                                                   const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                                                   ParameterValueItem* parentValueItem,
                                                   const kvo::base::SmartItem<kvo::base::Array>& values)
    : BrowseParameterItem(table, parameter, parentValueItem, values)
    , m_router(new ChangeRouter(&WindowsFileParameterItem::onParameterChanged, this))
{
    if (parameter)
        parameter->addWeakListener(m_router, &ChangeRouter::routeEvent);
}

WindowsFileParameterItem::~WindowsFileParameterItem()
{
    delete m_router;
}

QWidget* WindowsFileParameterItem::createEditor() const
{
    auto* editor = dynamic_cast<kvo::ui::qt::CompositeEdit*>(BrowseParameterItem::createEditor());
    if (!editor)
        return nullptr;
    // Filled in for every browse mode, since the base may return an editor without a button.
    // Selecting it all lets typing replace the old path.
    editor->setText(getParameter(true)->valueToWString(*getValues(true), -1));
    editor->selectAll();
    return editor;
}

bool WindowsFileParameterItem::browse(QWidget* parent, const std::wstring& current, std::wstring& result)
{
    const auto parameter = getParameter(true);
    const auto& file = kvo::Cast::dynamicReferenceCast<const kvo::base::WindowsFileParameter>(*parameter);
    kvo::base::Array& values = *getValues(true);
    kvo::os::WindowsPath start(current);
    kvo::base::PathProvider* provider = file.getPathProvider(values).first;
    if (provider && !start.isAbsolute())
        start = provider->getBasePath() + start;
    const std::wstring caption = kvo::translate(file.getCaption());
    const kvo::os::WindowsPath chosen =
        file.getMustExist()
            ? kvo::ui::qt::FileDialog::openDialog(start, file.getFilter(), file.getDefaultFilterIndex(), parent,
                                                  caption)
            : kvo::ui::qt::FileDialog::saveAsDialog(start, file.getFilter(), file.getDefaultFilterIndex(), parent,
                                                    caption, !file.getOverwritePrompt());
    // Cancelled, or the editor went with the table while the dialog ran.
    if (chosen.toWString().empty())
        return false;
    // Brought into the parameter's display form, because onBrowse compares it with the editor's
    // text and writes it as the value's text.
    result = file.formatPathForDisplay(chosen, provider);
    return true;
}

// The full path is given only if the display mode shortens paths, the value is a stored Windows
// path and the cell shows something else. Failing one of these, the base tooltip is used.
std::wstring WindowsFileParameterItem::getToolTip() const
{
    const auto parameter = getParameter(true);
    const auto& file = kvo::Cast::dynamicReferenceCast<const kvo::base::WindowsFileParameter>(*parameter);
    const int mode = file.getDisplayMode();
    if (mode == kvo::base::FileParameterBase::NameInBaseFolder || mode == kvo::base::FileParameterBase::Relative) {
        kvo::base::Array& values = *getValues(true);
        // A negative index means no value and has to be caught before the cast, which would turn
        // -1 into a huge unsigned index.
        const int index = file.getValueIndex(values);
        const kvo::base::ValueType* value =
            index < 0 ? nullptr : values.getContainerElementValue(static_cast<unsigned>(index));
        if (value && value->getType() == kvo::base::ValueTypeCode::Storable) {
            const auto* path = dynamic_cast<const kvo::base::StorableWindowsPath*>(value->getStorable().get());
            if (path) {
                kvo::os::WindowsPath full = path->getPath();
                if (kvo::base::PathProvider* provider = path->getPathProvider().first)
                    if (!full.isAbsolute())
                        full = provider->getBasePath() + full;
                const std::wstring text = full.toWString();
                if (text != kvo::ui::qt::toWString(this->text()))
                    return text;
            }
        }
    }
    return BrowseParameterItem::getToolTip();
}

// The event's content is not needed, since the text is read anew from the parameter. A
// kvo::Exception stops here instead of reaching whoever raised the change.
void WindowsFileParameterItem::onParameterChanged(kvo::base::ChangeEvent&)
{
    try {
        updateText();
    } catch (const kvo::Exception&) {
        // The next refresh of the table shows the value again.
    }
}

bool WindowsDirectoryParameterItem::browse(QWidget* parent, const std::wstring& current, std::wstring& result)
{
    const auto parameter = getParameter(true);
    const kvo::os::WindowsPath chosen = kvo::ui::qt::FileDialog::directoryDialog(
        kvo::os::WindowsPath(current), parent,
        kvo::translate(kvo::Cast::dynamicReferenceCast<const kvo::base::PathParameter>(*parameter).getCaption()));
    // An empty path stands for a cancelled dialog. The result is overwritten even then, which does
    // no harm as onBrowse ignores it when false is returned.
    result = chosen.toWString();
    return !result.empty();
}

} // namespace kvo::ui::qt::base
