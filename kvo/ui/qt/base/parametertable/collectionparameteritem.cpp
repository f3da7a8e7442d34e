/*
 * Shows a collection parameter in a table cell and edits it with a combo box. updateText takes the
 * text and the value state from determineText. createEditor resolves the stored value to a (kind,
 * index) pair for the combo, whose selection signal ends the edit in the table; applyEditor reads
 * the chosen pair back and stores it according to its kind. The arrow, the room left for it beside
 * the pixmap and the right margin all depend on hasArrow, so they change together.
 */
#include "kvo/ui/qt/base/parametertable/collectionparameteritem.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/collections/collectioninterface.h"
#include "kvo/base/collections/element.h"
#include "kvo/base/parameters/collectionparameter.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/loglocation.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/parametertable/collectionparameteritemcombobox.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

namespace kvo::ui::qt::base {

namespace {

// The line under which the failure of determineText has always been reported.
constexpr int DetermineTextReportedLine = 153;

// The returned reference does not keep the parameter alive, so callers hold their smart item in a
// local for as long as they use it.
kvo::base::CollectionParameter& collectionOf(const kvo::base::SmartItem<kvo::base::Parameter>& parameter)
{
    return kvo::Cast::dynamicReferenceCast<kvo::base::CollectionParameter>(*parameter);
}

// The text of the combo entry of the value: the parameter itself gives no text for a chosen
// value, which the user picks and never types.
std::wstring chosenEntryText(kvo::base::CollectionParameter& collection, kvo::base::Array& values, int state)
{
    int resolved = 0;
    int index = -1;
    // Only the index is used from here on; the branch below follows the state the caller has
    // already found.
    collection.resolveValue(values, resolved, index);
    if (index < 0)
        return std::wstring();
    if (state == kvo::base::CollectionParameter::SpecialValue)
        return kvo::translate(collection.getSpecialValueList()->getId(static_cast<unsigned>(index)));
    const kvo::base::CollectionItem elements = collection.getCollectionHolder();
    if (!elements)
        return std::wstring();
    // Built the same way as the element entries in the combo's fillList, so that cell and list
    // show the same text. Change both together.
    kvo::base::DisplayPath path;
    elements->getElement(index)->determineDisplayPath(path, nullptr);
    return kvo::translate(kvo::base::DisplayPathFormat::getDotted().format(path));
}

} // namespace

int CollectionParameterItem::determineText(std::wstring& text) const
{
    // The answer if an exception comes before the state has been read. The text is cleared first,
    // so a failure leaves it empty rather than stale.
    int state = kvo::base::CollectionParameter::SetWithoutSpecialValues;
    text.clear();
    try {
        const auto parameter = getParameter(true);
        kvo::base::CollectionParameter& collection = collectionOf(parameter);
        kvo::base::Array& values = *getValues(true);
        state = collection.getValueState(values);
        switch (state) {
        case kvo::base::CollectionParameter::NothingChosen:
            text = kvo::translate(collection.getPlaceholderText());
            break;
        case kvo::base::CollectionParameter::SpecialValue:
            // A special value's text is translated here, while an element's text below is taken as
            // it is. Either falls back to the combo entry's text when the parameter gives none.
            text = kvo::translate(collection.valueToWString(values, -1));
            if (text.empty())
                text = chosenEntryText(collection, values, state);
            break;
        case kvo::base::CollectionParameter::ElementReference:
            text = collection.valueToWString(values, -1);
            if (text.empty())
                text = chosenEntryText(collection, values, state);
            break;
        // Other states, such as SetWithoutSpecialValues, leave the text empty.
        default:
            break;
        }
    } catch (const kvo::Exception& error) {
        // Logged and not passed on, so one value that cannot be shown does not stop updateText.
        kvo::Log::write(kvo::makeException(error, msg::UnableToDetermineText, {},
                                           kvo::LogLocation(&FNC_determineText, &CLS_CollectionParameterItem,
                                                            KVO_SOURCE_FILE, DetermineTextReportedLine)));
    }
    return state;
}

void CollectionParameterItem::updateText()
{
    std::wstring text;
    const int state = determineText(text);
    // With nothing chosen the text is the placeholder, which is marked as a prompt and not as a
    // value.
    setPromptShown(state == kvo::base::CollectionParameter::NothingChosen);
    setText(text);
    updateDecoration();
}

QWidget* CollectionParameterItem::createEditor() const
{
    const auto parameter = getParameter(true);
    kvo::base::CollectionParameter& collection = collectionOf(parameter);
    if (!parameter->isEditable() || !collection.getCollectionHolder())
        return nullptr;
    int state = 0;
    int index = -1;
    collection.resolveValue(*getValues(true), state, index);
    ParameterSetTable* owner = getParameterSetTable();
    // The entry kinds are numbered as the value states: 1 unset, 2 special value, 3 element.
    auto* editor = new CollectionParameterItemComboBox(collection, state, index, owner ? owner->viewport() : nullptr);
    // Choosing an entry ends the edit at once. qOverload picks the endEdit that takes the signal's
    // bool.
    if (owner)
        QObject::connect(editor, &ParameterItemComboBox::selectionChanged, owner,
                         qOverload<bool>(&ParameterSetTable::endEdit));
    return editor;
}

// Reads the text from the parameter instead of the combo, so the cell shows what is really stored,
// even after a write that failed.
void CollectionParameterItem::setContentFromEditor(QWidget*)
{
    updateText();
}

// Returns 0 both after a successful write and when there is nothing to write, that is for an
// unchanged selection or a foreign widget.
int CollectionParameterItem::applyEditor(QWidget* editor, bool)
{
    auto* combo = dynamic_cast<CollectionParameterItemComboBox*>(editor);
    if (!combo || !combo->isSelectionChanged())
        return 0;
    int kind = 0;
    int index = -1;
    combo->getSelection(kind, index);
    try {
        const auto parameter = getParameter(true);
        kvo::base::CollectionParameter& collection = collectionOf(parameter);
        kvo::base::Array& values = *getValues(true);
        ParameterSetTable* owner = getParameterSetTable();
        const kvo::Iid originator = owner ? owner->getIid() : kvo::Iid::null();
        // The second special value arrives as kind 2 with index 1 and is stored by
        // selectSpecialValue(1). The placeholder's index of -1 is not used, and special entries
        // count from 0, so the cast to unsigned keeps their value.
        switch (kind) {
        case CollectionParameterItemComboBoxItem::Placeholder:
            collection.clearValue(values, originator);
            return 0;
        case CollectionParameterItemComboBoxItem::SpecialValue:
            collection.selectSpecialValue(static_cast<unsigned>(index), values, originator);
            return 0;
        case CollectionParameterItemComboBoxItem::Element:
            collection.selectElement(index, values, originator);
            return 0;
        default:
            // Also the result for kind None, when the current entry is a separator or there is
            // none.
            return UnknownEntry;
        }
    } catch (const kvo::Exception&) {
        // Turns a kvo::Exception into a code for the caller; other exceptions pass through.
        return WriteFailed;
    }
}

void CollectionParameterItem::revertEditor(QWidget* editor)
{
    if (auto* combo = dynamic_cast<CollectionParameterItemComboBox*>(editor))
        combo->revert();
}

bool CollectionParameterItem::hasArrow() const
{
    const auto parameter = getParameter(true);
    const kvo::base::CollectionParameter& collection = collectionOf(parameter);
    return parameter->isEditable() && (collection.getCollectionHolder() || collection.hasSpecialValues());
}

void CollectionParameterItem::paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected)
{
    // The base painting ends with drawPixmap, which leaves room for the arrow.
    ParameterValueItem::paint(painter, colorGroup, cell, selected);
    // Drawn after the base painting so that it lies on top. Q3Table moves the painter's origin to
    // the cell, hence a rectangle at (0, 0) that uses only the cell's size.
    if (hasArrow())
        paintArrow(*painter, QRect(0, 0, cell.width(), cell.height()));
}

void CollectionParameterItem::drawPixmap(QPainter* painter, const QRect& cell)
{
    // Takes the arrow's width off the right side: a cell 100 wide with an arrow of 16 leaves 84
    // for the pixmap.
    if (hasArrow())
        ParameterValueItem::drawPixmap(painter, QRect(cell.topLeft(), QSize(cell.width() - getArrowWidth(), cell.height())));
    else
        ParameterValueItem::drawPixmap(painter, cell);
}

bool CollectionParameterItem::isOnComboArrow(const QPoint& point) const
{
    return isOnArrow(point);
}

bool CollectionParameterItem::queryNestedArray()
{
    // No Array kind of this system answers its first query with true.
    return false;
}

// Adds the arrow's width to the base margin, keeping that strip free of the cell's content.
int CollectionParameterItem::getRightMargin() const
{
    return (hasArrow() ? getArrowWidth() : 0) + ParameterValueItem::getRightMargin();
}

} // namespace kvo::ui::qt::base
