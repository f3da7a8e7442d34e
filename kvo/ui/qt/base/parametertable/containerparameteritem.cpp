/*
 * Runs a table cell whose value is itself an object with parameters of its own. bindNestedValues
 * finds the nested array and attaches the container's parameter set to it, and both the
 * constructor and setValues depend on that step before they touch a delegate. Two child items can
 * act for the cell: a display delegate chosen once in the constructor, and an edit delegate that
 * createEditor makes and that setContentFromEditor, revertEditor or setCollapsed drops again.
 * While delegatesDisplay is true, painting, tool tip and combo arrow come from the display
 * delegate; otherwise the cell shows the text set by updateText.
 */
#include "kvo/ui/qt/base/parametertable/containerparameteritem.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/array/reference.h"
#include "kvo/messages.h"
#include "kvo/base/parameters/containerparameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/parametertable/clipboardrules.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

namespace kvo::ui::qt::base {

using kvo::base::Array;
using kvo::base::Parameter;
using kvo::base::SmartItem;

// The nested values are bound first because the display delegate is created on that array. If the
// set, the array, the table, the format, its single identifier or the parameter of that name is
// missing, the delegate stays null and the cell draws its own text.
ContainerParameterItem::ContainerParameterItem(Q3Table* table, const SmartItem<Parameter>& parameter,
                                               ParameterValueItem* parentValueItem, const SmartItem<Array>& values)
    : ParameterValueItem(table, parameter, parentValueItem, values)
{
    const SmartItem<Array> nested = bindNestedValues();
    kvo::base::ContainerParameter& own = container();
    const SmartItem<kvo::base::ParameterSet> set = own.getParameterSet();
    ParameterSetTable* owner = getParameterSetTable();
    if (set && nested && owner) {
        const SmartItem<kvo::base::SummaryFormat> format = own.getSummaryFormat(*getValues(true));
        std::wstring identifier;
        if (format && format->getSingleParameterIdentifier(identifier))
            if (const SmartItem<Parameter> shown = set->getParameter(identifier))
                m_displayDelegate.reset(owner->createValueItem(*shown, *nested, this, 0, hasParentReference()));
    }
    updateText();
}

ContainerParameterItem::~ContainerParameterItem() = default;

kvo::base::ContainerParameter& ContainerParameterItem::container() const
{
    // Calls the base class directly, because this class's getParameter calls container() itself
    // when own is false.
    const SmartItem<Parameter> parameter = ParameterValueItem::getParameter(true);
    return kvo::Cast::dynamicReferenceCast<kvo::base::ContainerParameter>(*parameter);
}

// Finds the container's slot in the outer array and chooses by the type stored there. A negative
// index or another type, such as a reference, gives null.
SmartItem<Array> ContainerParameterItem::bindNestedValues()
{
    kvo::base::ContainerParameter& own = container();
    const SmartItem<kvo::base::ParameterSet> set = own.getParameterSet();
    const SmartItem<Array> values = ParameterValueItem::getValues(true);
    if (!set || !values)
        return SmartItem<Array>();
    const int index = own.getValueIndex(*values);
    SmartItem<Array> nested;
    if (index >= 0) {
        const auto position = static_cast<unsigned>(index);
        const int type = values->getType(position);
        // The one-element array made here is not written into the outer values by this method; it
        // only gives the set something to show.
        if (type == kvo::base::ValueTypeCode::Nil) {
            // An object not set yet shows against an empty one.
            nested = new Array;
            nested->addNil(kvo::Iid::null());
        } else if (type == kvo::base::ValueTypeCode::Storable) {
            // A storable that is not an Array casts to null, so it counts as having no nested
            // values.
            nested = dynamic_cast<Array*>(values->getStorable(position).get());
        } else if (type == kvo::base::ValueTypeCode::Array) {
            nested = values->getArray(position);
        }
    }
    if (nested)
        set->setValues(nested, false, kvo::Iid::null());
    m_nestedValues = nested;
    return nested;
}

// An underlined cell draws itself even when a display delegate exists. getFontFlags must keep
// reading with own true: getValues(false) asks delegatesDisplay, which would call getFontFlags
// again without end.
bool ContainerParameterItem::delegatesDisplay() const
{
    if (!m_displayDelegate || !m_collapsed)
        return false;
    bool underline = false;
    bool bold = false;
    getFontFlags(underline, bold);
    return !underline;
}

// Starts from the base flags and refines them only for a collapsed cell that is not underlined
// yet. The checks run from the outer value to the nested one, and each early return keeps the
// flags reached so far.
void ContainerParameterItem::getFontFlags(bool& underline, bool& bold) const
{
    ParameterValueItem::getFontFlags(underline, bold);
    if (!m_collapsed || underline)
        return;
    try {
        kvo::base::ContainerParameter& own = container();
        Array& values = *ParameterValueItem::getValues(true);
        const int index = own.getValueIndex(values);
        // The index is tested before the cast, since -1 as unsigned would be a huge position; the
        // clipboard rules get a null value instead.
        const kvo::base::ValueType* value = index < 0 ? nullptr : values.getValue(static_cast<unsigned>(index));
        const ClipboardRules& rules = ClipboardRules::getInstance(own.getTransferableDataBehavior());
        if (rules.isPasteAsValueAllowed(ClipboardRules::getValueClass(value), own.isEditable()))
            return;
        const SmartItem<kvo::base::ParameterSet> set = own.getParameterSet();
        const SmartItem<kvo::base::SummaryFormat> format = own.getSummaryFormat(values);
        std::wstring identifier;
        // This replaces the bold flag of the base class, so a true from there can turn false. The
        // same call fills identifier, which the lookup below needs.
        bold = set && format && format->getSingleEditableParameter(*set, identifier);
        if (!bold || !m_nestedValues || hasParentReference())
            return;
        const SmartItem<Parameter> edited = set->getParameter(identifier);
        const int nestedIndex = edited ? edited->getValueIndex(*m_nestedValues) : -1;
        if (nestedIndex < 0)
            return;
        const auto position = static_cast<unsigned>(nestedIndex);
        // Both conditions must hold. Flags of 5 pass the mask, as 5 & 4 is 4, while flags of 3
        // give 0 and leave the cell bold; with the bit set, the type must still be Reference.
        if ((m_nestedValues->getFlags(position) & 4) != 0 &&
            m_nestedValues->getType(position) == kvo::base::ValueTypeCode::Reference) {
            underline = true;
            bold = false;
        }
    } catch (const kvo::Exception&) {
        // a damaged value keeps the plain flags
    }
}

// Guards validateEditor, applyEditor and revertEditor, which make sense only between createEditor
// and the end of that edit.
ParameterValueItem& ContainerParameterItem::editDelegate() const
{
    if (!m_editDelegate)
        throw kvo::makeFatalException(kvo::msg::TheBodyOfTheAutoPointerIsNotValid,
                                      KVO_HERE(FNC_processEditValue, CLS_ParameterSetTable));
    return *m_editDelegate;
}

// The text comes from the first source that fits: a reference's display path, the placeholder of a
// Nil value, then the summary of the nested values. The summary is used only while collapsed and
// with the text still empty, so a Nil with an empty placeholder falls through to it. After an
// exception the three calls at the end still run with whatever was found.
void ContainerParameterItem::updateText()
{
    std::wstring text;
    bool prompt = false;
    try {
        if (m_displayDelegate)
            m_displayDelegate->updateText();
        kvo::base::ContainerParameter& own = container();
        Array& values = *ParameterValueItem::getValues(true);
        const int index = own.getValueIndex(values);
        // A missing value gets the type None, which matches neither branch below and leaves the
        // summary as the only source.
        const int type = index < 0 ? kvo::base::ValueTypeCode::None : values.getType(static_cast<unsigned>(index));
        if (type == kvo::base::ValueTypeCode::Reference) {
            kvo::base::Reference& reference = values.getValue(static_cast<unsigned>(index))->getReference();
            text = kvo::translate(kvo::base::DisplayPathFormat::getDotted().format(reference.getDisplayPath()));
        } else if (type == kvo::base::ValueTypeCode::Nil) {
            prompt = true;
            text = kvo::translate(own.getPlaceholderText());
        }
        if (m_collapsed && text.empty() && m_nestedValues)
            text = kvo::translate(own.getSummaryText(*m_nestedValues));
    } catch (const kvo::Exception&) {
        // The cell keeps what could be found.
    }
    setPromptShown(prompt);
    setText(text);
    updateDecoration();
}

// Returns null when the cell has no in-place editor: it is expanded, nothing is bound, or the
// format names no single editable parameter. The constructor asks the format a different question,
// getSingleParameterIdentifier, so a cell may have a display delegate and still no editor.
QWidget* ContainerParameterItem::createEditor() const
{
    if (!m_collapsed) {
        m_editDelegate.reset();
        return nullptr;
    }
    kvo::base::ContainerParameter& own = container();
    const SmartItem<kvo::base::ParameterSet> set = own.getParameterSet();
    ParameterSetTable* owner = getParameterSetTable();
    if (!set || !m_nestedValues || !owner)
        return nullptr;
    const SmartItem<kvo::base::SummaryFormat> format = own.getSummaryFormat(*ParameterValueItem::getValues(true));
    std::wstring identifier;
    if (!format || !format->getSingleEditableParameter(*set, identifier))
        return nullptr;
    const SmartItem<Parameter> edited = set->getParameter(identifier);
    if (!edited)
        return nullptr;
    auto* self = const_cast<ContainerParameterItem*>(this);
    // Replaces the delegate of any earlier edit. It works on the same nested array as the display
    // delegate, so what it writes there is what the cell shows.
    m_editDelegate.reset(owner->createValueItem(*edited, *m_nestedValues, self, 0, hasParentReference()));
    return m_editDelegate ? m_editDelegate->createEditor() : nullptr;
}

// Without an open edit this does nothing, whereas validating, applying or reverting then throws.
// The delegate must take over the content before it is destroyed, and the text is rebuilt last
// from the new value.
void ContainerParameterItem::setContentFromEditor(QWidget* editor)
{
    if (!m_editDelegate)
        return;
    m_editDelegate->setContentFromEditor(editor);
    m_editDelegate.reset();
    updateText();
}

int ContainerParameterItem::validateEditor(QWidget* editor)
{
    return editDelegate().validateEditor(editor);
}

// The delegate is kept, so the edit can go on after applying. The text is refreshed whatever code
// comes back, and the code is passed on unchanged.
int ContainerParameterItem::applyEditor(QWidget* editor, bool validate)
{
    const int code = editDelegate().applyEditor(editor, validate);
    updateText();
    return code;
}

// Ends the edit like setContentFromEditor; a further call needs a new createEditor first.
void ContainerParameterItem::revertEditor(QWidget* editor)
{
    editDelegate().revertEditor(editor);
    m_editDelegate.reset();
    updateText();
}

void ContainerParameterItem::paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected)
{
    if (delegatesDisplay()) {
        m_displayDelegate->paint(painter, colorGroup, cell, selected);
        // Drawn second, so that this item's own pixmap lies on top of what the delegate painted.
        drawPixmap(painter, cell);
        return;
    }
    ParameterValueItem::paint(painter, colorGroup, cell, selected);
}

std::wstring ContainerParameterItem::getToolTip() const
{
    return delegatesDisplay() ? m_displayDelegate->getToolTip() : ParameterValueItem::getToolTip();
}

bool ContainerParameterItem::isOnComboArrow(const QPoint& point) const
{
    return delegatesDisplay() && m_displayDelegate->isOnComboArrow(point);
}

void ContainerParameterItem::setLevel(int level)
{
    ParameterValueItem::setLevel(level);
    if (m_displayDelegate)
        m_displayDelegate->setLevel(level);
}

// Asks the delegate with own true, so the answer stops one level down even if the delegate is
// itself a container cell. The const overload and getValues use the same condition; keep the three
// alike, or callers would get a parameter and values that do not belong together.
SmartItem<Parameter> ContainerParameterItem::getParameter(bool own)
{
    if (!own && delegatesDisplay() && !container().isEditableFollowingChildren())
        return m_displayDelegate->getParameter(true);
    return ParameterValueItem::getParameter(own);
}

SmartItem<Parameter> ContainerParameterItem::getParameter(bool own) const
{
    if (!own && delegatesDisplay() && !container().isEditableFollowingChildren())
        return m_displayDelegate->getParameter(true);
    return ParameterValueItem::getParameter(own);
}

SmartItem<Array> ContainerParameterItem::getValues(bool own) const
{
    if (!own && delegatesDisplay() && !container().isEditableFollowingChildren())
        return m_displayDelegate->getValues(true);
    return ParameterValueItem::getValues(own);
}

// The base class takes the new array first, because bindNestedValues reads it from there. The
// display delegate is not chosen anew, only pointed at the new nested array.
void ContainerParameterItem::setValues(const SmartItem<Array>& values)
{
    ParameterValueItem::setValues(values);
    const SmartItem<Array> nested = bindNestedValues();
    if (m_displayDelegate && nested)
        m_displayDelegate->setValues(nested);
    updateText();
}

// Dropping the edit delegate ends any open edit, so validateEditor, applyEditor and revertEditor
// throw until createEditor has made another.
void ContainerParameterItem::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    m_editDelegate.reset();
    updateText();
}

bool ContainerParameterItem::queryNestedArray()
{
    // No Array kind of this system answers its first query with true.
    return false;
}

} // namespace kvo::ui::qt::base
