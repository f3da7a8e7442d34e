/*
 * Shows the value of one parameter in a table cell and handles its editing in place. updateText
 * takes the text from the parameter and the values, then derives visibility, reference state and
 * link image from the stored value; paint, getFontFlags and createEditor read these later. Input
 * runs the other way: validateEditor checks it and applyEditor writes it to the values, while
 * setContentFromEditor and revertEditor set the cell's text from the stored value again. The
 * parameter and the values are used without a null test, so both must be present before these
 * calls.
 */
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

#include <QPainter>
#include <QPalette>

#include "kvo/base/array/array.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/text/stringparameterbase.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/widgets/compositeedit.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/widgets/lineedit.h"
#include "kvo/ui/qt/paintertransaction.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

using kvo::base::Array;
using kvo::base::Parameter;
using kvo::base::SmartItem;
using kvo::base::ValueType;

namespace {

// The image usage of cell decorations.
constexpr int DecorationUsage = 7;
// The value flag that says the value is shown.
constexpr int ShownFlag = 4;

// Null covers three cases alike: no editor, an editor of another kind, and one whose text the user
// has not changed. The callers then have nothing to check or write.
CompositeEdit* modifiedCompositeEdit(QWidget* editor)
{
    auto* edit = dynamic_cast<CompositeEdit*>(editor);
    return edit && edit->getLineEdit()->isModified() ? edit : nullptr;
}

// The text of an unresolvable reference: its display path, else its stored path.
std::wstring unresolvedReferenceText(kvo::base::Reference& reference)
{
    try {
        return kvo::translate(kvo::base::DisplayPathFormat::getDotted().format(reference.getDisplayPath()));
    } catch (const kvo::Exception&) {
    }
    // Each attempt has its own catch, so a failing display path still leaves the stored path to
    // try; when both fail the text is empty.
    try {
        return reference.getPath().toWString();
    } catch (const kvo::Exception&) {
    }
    return std::wstring();
}

// A password never shows in clear in a cell or its tool tip.
std::wstring maskedForCell(const Parameter& parameter, const std::wstring& text)
{
    const auto* string = dynamic_cast<const kvo::base::StringParameterBase*>(&parameter);
    if (!string || !string->getPasswordMode())
        return text;
    // One star stands for each character, so "abc" becomes "***" and an empty password stays an
    // empty cell.
    return std::wstring(text.size(), L'*');
}

} // namespace

// The cell starts with empty text and without decoration; both appear with the first updateText,
// which setValues also calls.
ParameterValueItem::ParameterValueItem(Q3Table* table, const SmartItem<Parameter>& parameter,
                                       ParameterValueItem* parentValueItem, const SmartItem<Array>& values)
    : ParameterTableItem(table, OnTyping, std::wstring(), false, true),
      m_parameter(parameter),
      m_values(values),
      m_parentValueItem(parentValueItem)
{
}

ParameterValueItem::~ParameterValueItem() = default;

QWidget* ParameterValueItem::createEditor() const
{
    // A null editor keeps the cell from being edited. References and cells below one are excluded
    // even when the parameter is editable, as typed text would overwrite the link or change the
    // referred object.
    if (!m_parameter->isEditable() || m_isReference || m_hasParentReference)
        return nullptr;
    Q3Table* owner = table();
    auto* editor = new CompositeEdit(false, owner ? owner->viewport() : nullptr);
    editor->setDragEnabled(false);
    return editor;
}

void ParameterValueItem::setContentFromEditor(QWidget* editor)
{
    auto* edit = dynamic_cast<CompositeEdit*>(editor);
    if (!edit) {
        setText(getValueText());
        return;
    }
    // Without a change by the user the cell already shows the right text.
    if (!edit->getLineEdit()->isModified())
        return;
    // The text is read back from the values, not from the editor, so the cell shows the value as
    // the parameter writes it, masked if it is a password.
    setText(getValueText());
    edit->selectAll();
}

int ParameterValueItem::validateEditor(QWidget* editor)
{
    CompositeEdit* edit = modifiedCompositeEdit(editor);
    // An untouched editor gives 0 without asking the parameter, so a stored value is not checked
    // again just because the cell was opened.
    return edit ? m_parameter->validateWString(edit->getLineEdit()->getText()) : 0;
}

int ParameterValueItem::applyEditor(QWidget* editor, bool validate)
{
    CompositeEdit* edit = modifiedCompositeEdit(editor);
    if (!edit)
        return 0;
    const ParameterSetTable* owner = getParameterSetTable();
    // The table's id goes along as the originator of the change; outside a parameter-set table the
    // null id takes its place.
    const kvo::Iid originator = owner ? owner->getIid() : kvo::Iid::null();
    return m_parameter->setWStringValue(edit->getLineEdit()->getText(), *m_values, validate, originator, -1);
}

void ParameterValueItem::revertEditor(QWidget* editor)
{
    // The editor gets the text as it is and the cell the masked form, so the two can differ for a
    // password.
    const std::wstring text = m_parameter->valueToWString(*m_values, -1);
    if (auto* edit = dynamic_cast<CompositeEdit*>(editor))
        edit->setText(text);
    setText(maskedForCell(*m_parameter, text));
}

SmartItem<Parameter> ParameterValueItem::getParameter(bool)
{
    // The flag makes no difference here, because this item stands for no other one.
    return m_parameter;
}

SmartItem<Parameter> ParameterValueItem::getParameter(bool) const
{
    return m_parameter;
}

void ParameterValueItem::getValidationMessage(int code, std::wstring& message, kvo::base::MessageKind& kind) const
{
    // The parameter is fetched through the virtual method, so an item that answers the parameter
    // of another element also gets that one's messages.
    getParameter(false)->getValueValidationMessage(code, message, kind);
}

void ParameterValueItem::setValues(const SmartItem<Array>& values)
{
    m_values = values;
    updateText();
}

SmartItem<Array> ParameterValueItem::getValues(bool) const
{
    return m_values;
}

void ParameterValueItem::setCollapsed(bool) {}

bool ParameterValueItem::queryNestedArray()
{
    return false;
}

int ParameterValueItem::getRightMargin() const
{
    // The 2 pixels match the gap that drawPixmap leaves at the right edge: an image 16 wide
    // reserves 18, and without an image the text has the full width.
    return m_pixmap.isNull() ? 0 : m_pixmap.width() + 2;
}

void ParameterValueItem::drawPixmap(QPainter* painter, const QRect& cell)
{
    if (m_pixmap.isNull())
        return;
    // In a cell of 100 by 20 an image of 16 by 15 is drawn at x = 100 - 16 - 2 = 82 and y = (20 -
    // 15 + 1) / 2 = 3.
    painter->drawPixmap(cell.width() - m_pixmap.width() - 2, (cell.height() - m_pixmap.height() + 1) / 2, m_pixmap);
}

std::wstring ParameterValueItem::getValueText() const
{
    try {
        return maskedForCell(*m_parameter, m_parameter->valueToWString(*m_values, -1));
    } catch (const kvo::Exception&) {
        // A value that cannot be turned into text shows as empty; for an unresolvable reference
        // updateDecoration puts its path there instead.
        return std::wstring();
    }
}

void ParameterValueItem::updateText()
{
    Array& values = *m_values;
    // A value that went missing keeps the cell as it was once; the next update shows it empty.
    if (!m_valueMissing && !m_parameter->hasValue(values)) {
        m_valueMissing = true;
        return;
    }
    m_valueMissing = false;
    setText(getValueText());
    // The decoration comes after the text, because it may replace that text with the path of an
    // unresolvable reference.
    updateDecoration();
}

void ParameterValueItem::updateDecoration()
{
    Array& values = *m_values;
    const int index = m_parameter->getValueIndex(values);
    ValueType* value = index >= 0 ? values.getContainerElementValue(unsigned(index)) : nullptr;
    if (!value) {
        // Without a value the image and the reference state are cleared. Passing the current link
        // usage back means that it does not count as a change.
        setDecoration(QPixmap(), true, false, m_linkUsage);
        return;
    }
    // Flags of 6 contain the bit 4 and show the value; flags of 3 do not and hide it.
    const bool shown = (value->getFlags() & ShownFlag) != 0;
    QPixmap pixmap;
    bool isReference = false;
    int usage = m_linkUsage;
    if (shown && !m_hasParentReference) {
        if (value->getType() == kvo::base::ValueTypeCode::Reference) {
            kvo::base::Reference& reference = value->getReference();
            isReference = true;
            usage = reference.getUsage();
            // A reference that is already linked is not looked up again; only an unlinked one is
            // resolved, and it counts as invalid when that finds no item.
            if (!reference.isLinked() && !reference.getItemNoThrow()) {
                pixmap = ImageProvider::getPixmap(DecorationUsage, L"InvalidReference");
                setText(unresolvedReferenceText(reference));
            } else if (usage == 1 || usage == 4) {
                pixmap = ImageProvider::getPixmap(DecorationUsage, L"ValidReference");
            }
        } else {
            // Links of usage 4 and of usage 1 are added up, so one of each makes 2 and gives the
            // image for multiple links; with none there is no image.
            const int links = values.getElementValueLinkCount(unsigned(index), 4)
                              + values.getElementValueLinkCount(unsigned(index), 1);
            if (links == 1)
                pixmap = ImageProvider::getPixmap(DecorationUsage, L"SingleLink");
            else if (links > 1)
                pixmap = ImageProvider::getPixmap(DecorationUsage, L"MultipleLinks");
        }
    }
    setDecoration(pixmap, shown, isReference, usage);
}

// Takes over the new state and repaints only when some part of it differs, so repeated updates
// with the same value cost no painting.
void ParameterValueItem::setDecoration(const QPixmap& pixmap, bool shown, bool isReference, int linkUsage)
{
    bool changed = false;
    if (shown != m_valueShown) {
        m_valueShown = shown;
        setTextVisible(shown);
        changed = true;
    }
    // Pixmaps have no comparison of their own, so their cache keys tell whether the image is
    // another one.
    if (pixmap.cacheKey() != m_pixmap.cacheKey()) {
        m_pixmap = pixmap;
        changed = true;
    }
    if (isReference != m_isReference || linkUsage != m_linkUsage) {
        m_isReference = isReference;
        m_linkUsage = linkUsage;
        changed = true;
    }
    // An item that is not placed in a table yet has no cell to repaint; it only keeps the state
    // for its first painting.
    if (changed && table() && row() >= 0 && column() >= 0)
        table()->updateCell(row(), column());
}

void ParameterValueItem::getFontFlags(bool& underline, bool& bold) const
{
    bold = m_parameter->isEditable();
    underline = m_isReference || m_hasParentReference;
    if (!underline)
        return;
    // Bold marks what can be edited, so it is dropped for a value below a reference and for a
    // reference of usage 5. An editable parameter with a reference of usage 1 stays bold and
    // underlined.
    if (!m_isReference || m_linkUsage == 5)
        bold = false;
    if (m_linkUsage == 2)
        underline = false;
}

void ParameterValueItem::paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected)
{
    const ParameterSetTable* owner = getParameterSetTable();
    const bool readOnly = owner && owner->isReadOnly();
    const int width = cell.width();
    const int height = cell.height();
    try {
        if (m_valueShown) {
            bool underline = false;
            bool bold = false;
            getFontFlags(underline, bold);
            // A read-only table shows no bold, even for editable parameters.
            PainterTransaction transaction(*painter, bold && !readOnly ? 1 : 0, 2, underline ? 1 : 0);
            if (!underline && m_promptShown) {
                QPalette prompt = colorGroup;
                if (!selected) {
                    prompt.setColor(QPalette::Highlight, colorGroup.color(QPalette::Dark));
                    prompt.setColor(QPalette::HighlightedText, Qt::white);
                }
                // The cell is painted as selected so that the text and background take the
                // highlight colours, which were set to white on dark above unless the cell really
                // is selected.
                paintCell(painter, prompt, 0, width, getRightMargin(), height, true);
                painter->setPen(prompt.color(QPalette::HighlightedText));
                painter->drawRect(QRect(QPoint(1, 1), QPoint(width - 5, height - 5)));
            } else {
                paintCell(painter, colorGroup, 0, width, getRightMargin(), height, selected);
            }
        } else {
            paintCell(painter, colorGroup, 0, width, getRightMargin(), height, selected);
            if (owner && owner->areFlagIndicatorsVisible(ShownFlag)) {
                // A diamond with a shadow on its lower right side.
                const int c = height / 2;
                // With a height of 20, c is 10 and the corners lie at (5,10), (10,15), (15,10) and
                // (10,5); the shadow runs from (11,15) to (15,11).
                painter->drawLine(c - 5, c, c, c + 5);
                painter->drawLine(c, c + 5, c + 5, c);
                painter->drawLine(c + 5, c, c, c - 5);
                painter->drawLine(c, c - 5, c - 5, c);
                painter->drawLine(c + 1, c + 5, c + 5, c + 1);
            }
        }
        // The image is drawn last, or the background painted by paintCell would cover it.
        drawPixmap(painter, cell);
    } catch (const kvo::Exception&) {
        // A failure while painting must not leave the cell blank: it is painted again with red
        // text and without the selection.
        QPalette failed = colorGroup;
        failed.setColor(QPalette::Text, Qt::red);
        paintCell(painter, failed, 0, width, getRightMargin(), height, false);
        drawPixmap(painter, cell);
    }
}

} // namespace kvo::ui::qt::base
