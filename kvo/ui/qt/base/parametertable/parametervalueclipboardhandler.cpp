/*
 * Works out whether the value of a parameter cell can be cut, copied, pasted or deleted, and
 * carries these operations out between the cell's values and a TransferableData. The parameter,
 * the values and the value's index are fetched on first use through the virtual getItem methods
 * and then kept, so resetCache has to run when the cell or its data changes. The update methods
 * run a test, count an exception as a no and store the answer to detect changes. The operations do
 * not read these stored answers: they look at the value again before they act. Pasting has two
 * ways, by reference and by value, and pasteDefault picks between them.
 */
#include "kvo/ui/qt/base/parametertable/parametervalueclipboardhandler.h"

#include <memory>
#include <string>

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referenceretriever.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/parameters/filteredlist.h"
#include "kvo/base/parameters/filteredlistparameter.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/text/stringparameterbase.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/smartbase.h"
#include "kvo/base/storage/transferabledata.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/ui/base/customizableview.h"
#include "kvo/ui/base/referencevalueview.h"
#include "kvo/ui/base/uid.h"
#include "kvo/ui/qt/base/parametertable/clipboardrules.h"
#include "kvo/ui/qt/base/messages.h"

namespace kvo::ui::qt::base {

using kvo::base::Array;
using kvo::base::ArrayElementReference;
using kvo::base::ArrayElementReferenceRetriever;
using kvo::base::Customizable;
using kvo::base::Parameter;
using kvo::base::Reference;
using kvo::base::SmartItem;
using kvo::base::TransferableData;
using kvo::base::ValueType;
namespace BaseUid = kvo::base;

namespace {

// Log readers know the two failures of a paste as reference by these lines.
constexpr int ReportedLineWithoutCause = 658;
constexpr int ReportedLineWithCause = 665;

// The links that the clipboard's copies of references make.
constexpr int ClipboardLinkUsage = 3;
constexpr int LinkedUsage = 1;
// The retriever's link modes: testing, pasting.
constexpr int TestLinkMode = 3;
constexpr int PasteLinkMode = 1;

// The user's changes go out with the ordinary originator, so every listener hears them.
constexpr kvo::Iid ordinaryOriginator()
{
    // Writes into the cell's own values pass this id, while the scratch arrays filled in takeValue
    // and removeValue pass Iid::none().
    return kvo::Iid::null();
}

// An availability that cannot be determined is no availability.
template <typename Test>
bool possible(Test test)
{
    // Only kvo::Exception counts as a no; any other exception passes through to the caller.
    try {
        return test();
    } catch (const kvo::Exception&) {
        return false;
    }
}

// The element the reference leads to, when it is an element node; the reference is left
// linked or unlinked as it was.
kvo::base::ArrayElementNode* findElementNode(Reference& reference)
{
    // Looking the item up can link the reference as a side effect, so its state is noted before
    // the lookup.
    const bool wasLinked = reference.isLinked();
    kvo::base::LinkParentBase* item = reference.getItemNoThrow();
    kvo::base::ArrayElementNode* node = nullptr;
    if (item && item->isSubclassOf(BaseUid::Uid::ArrayElementNode))
        node = Cast::dynamicPointerCast<kvo::base::ArrayElementNode>(item);
    // Only a link made by the lookup above is undone; a reference that came in linked stays
    // linked.
    if (!wasLinked && reference.isLinked())
        reference.unlinkItem();
    // The caller gets a plain pointer that does not own the node, and null both for a missing item
    // and for an item of another kind.
    return node;
}

template <typename T>
SmartItem<T> required(SmartItem<T> item)
{
    // Handing the item back lets the check wrap a call in place, as getValues does with
    // required(required(...)->getValues()).
    if (!item)
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return item;
}

} // namespace

ParameterValueClipboardHandler::ParameterValueClipboardHandler()
{
    // The states have no initial value of their own, and store compares against them, so they must
    // be set before the first update.
    invalidateAvailability();
}

ParameterValueClipboardHandler::~ParameterValueClipboardHandler() = default;

// The availability states stay as they are, so the next update can still tell whether the new cell
// or data changed anything.
void ParameterValueClipboardHandler::resetCache()
{
    // -1 makes getValueIndex search again.
    m_valueIndex = -1;
    m_parameter = nullptr;
    m_values = nullptr;
    m_container = false;
}

void ParameterValueClipboardHandler::invalidateAvailability()
{
    // store writes only 0 or 1, so a state of 2 differs from whatever comes next and the update
    // reports a change.
    for (int& state : m_states)
        state = Undetermined;
}

// ---- The cell's parameter, values and value

SmartItem<Parameter> ParameterValueClipboardHandler::getParameter()
{
    // Only the cell's own parameter is kept, together with the container flag derived from it. The
    // parameter of the element that a container shows is asked for anew at each call.
    if (!m_parameter) {
        m_parameter = required(getItemParameter(true));
        m_container = m_parameter->isSubclassOf(BaseUid::Uid::ContainerParameter);
    }
    // A container cell works on the element it shows.
    return m_container ? required(getItemParameter(false)) : m_parameter;
}

// A container that shows one of its elements takes the values of its own parameter's set, because
// the shown parameter has its value there. Other cells, and a container that shows itself, take
// the item's values.
SmartItem<Array> ParameterValueClipboardHandler::getValues()
{
    if (m_values)
        return m_values;
    // This call must come before the test below, since it is what fills m_parameter and
    // m_container.
    const SmartItem<Parameter> parameter = getParameter();
    if (!m_container || parameter == m_parameter)
        m_values = required(getItemValues());
    else
        m_values = required(required(m_parameter->getParameterSet())->getValues());
    return m_values;
}

int ParameterValueClipboardHandler::getValueIndex()
{
    // -1 stands both for "not searched yet" and for "no value", so a missing value is searched for
    // at each call, while a found index is kept until resetCache.
    if (m_valueIndex == -1)
        m_valueIndex = getParameter()->getValueIndex(*getValues());
    return m_valueIndex;
}

ValueType* ParameterValueClipboardHandler::getValue()
{
    if (!hasItem())
        return nullptr;
    const int index = getValueIndex();
    // -1 is sorted out before the cast, which would turn it into the largest unsigned number. The
    // result points at the element itself, so code that needs a value of its own clones it.
    return index == -1 ? nullptr : getValues()->getContainerElementValue(unsigned(index));
}

const ClipboardRules& ParameterValueClipboardHandler::getRules()
{
    // The rules are not kept: for a container they follow the parameter of the element shown at
    // the moment.
    return ClipboardRules::getInstance(getParameter()->getTransferableDataBehavior());
}

bool ParameterValueClipboardHandler::hasValue()
{
    // The item is tested first, because without one getParameter would fail in required instead of
    // giving an answer.
    return hasItem() && getValueIndex() != -1;
}

bool ParameterValueClipboardHandler::isPasswordHidden()
{
    const SmartItem<Parameter> parameter = getParameter();
    // The type is tested before the cast, so parameters of other kinds simply count as having no
    // password.
    return parameter->isSubclassOf(BaseUid::Uid::StringParameterBase) &&
           Cast::dynamicPointerCast<kvo::base::StringParameterBase>(parameter.get())->getPasswordMode();
}

// ---- Availability

bool ParameterValueClipboardHandler::store(Operation operation, bool& available, bool value)
{
    available = value;
    const int state = value ? Available : NotAvailable;
    // The old state is compared before it is overwritten. From Undetermined (2), a first false
    // gives 0 and a change, a second false gives no change, and a true then gives 1 and a change
    // again.
    const bool changed = m_states[operation] != state;
    m_states[operation] = state;
    return changed;
}

bool ParameterValueClipboardHandler::isCutPossible()
{
    // A password never leaves the cell.
    return hasValue() && !isPasswordHidden() &&
           getRules().isCutAllowed(ClipboardRules::getValueClass(getValue()), getParameter()->isEditable());
}

bool ParameterValueClipboardHandler::isCopyPossible()
{
    // hasValue has to stand first: getValue answers null without an item or an index, and the
    // rules need the class of a real value.
    return hasValue() && !isPasswordHidden() &&
           getRules().isCopyAllowed(ClipboardRules::getValueClass(getValue()), getParameter()->isEditable());
}

bool ParameterValueClipboardHandler::isDeletePossible()
{
    // A password is no obstacle here, since deleting puts nothing on the clipboard.
    return hasValue() &&
           getRules().isDeleteAllowed(ClipboardRules::getValueClass(getValue()), getParameter()->isEditable());
}

bool ParameterValueClipboardHandler::isPasteAsValuePossible(TransferableData& data)
{
    // A cell below a reference shows data that belongs to the referred object, so neither kind of
    // paste is offered there.
    if (!hasValue() || isBelowReference())
        return false;
    const SmartItem<Parameter> parameter = getParameter();
    if (!getRules().isPasteAsValueAllowed(ClipboardRules::getValueClass(getValue()), parameter->isEditable()))
        return false;
    // A value of a fitting type is enough only when the parameter has no value list. With a list,
    // the text has to pass the parameter's check below, so a value outside the list is not let in
    // by its type alone.
    if (!parameter->hasValueList() && data.hasValueOfType(parameter->getTypeInfo()))
        return true;
    // The text is fetched and checked only for valid data. This is a check alone; nothing is
    // written to the values.
    return data.isValid() && parameter->validateWString(data.getText()) == Parameter::Valid;
}

bool ParameterValueClipboardHandler::isPasteAsReferencePossible(TransferableData& data)
{
    if (!hasValue() || isBelowReference())
        return false;
    const SmartItem<Parameter> parameter = getParameter();
    if (!getRules().isPasteAsReferenceAllowed(ClipboardRules::getValueClass(getValue()), parameter->isEditable()))
        return false;
    // The code below expects one of these two kinds: what is not a retriever is cast to Reference
    // without a further test.
    if (!data.hasDataOf(int(BaseUid::Uid::Reference), int(BaseUid::Uid::ArrayElementReferenceRetriever)))
        return false;
    // The test works on a copy that it owns, so a trial link leaves the clipboard's data alone.
    const std::unique_ptr<kvo::Cloneable> logData(data.getDataCopy());
    if (logData->isSubclassOf(BaseUid::Uid::ArrayElementReferenceRetriever)) {
        auto* retriever = Cast::dynamicPointerCast<ArrayElementReferenceRetriever>(logData.get());
        // A retriever is tried out for real: it must link for the parameter's types, and the
        // linked reference must then lead to an item.
        ArrayElementReference reference(nullptr, LinkedUsage);
        if (!retriever->link(parameter->getTypeInfo(), TestLinkMode, reference))
            return false;
        // The test links nothing for good: the reference goes with this scope.
        if (!reference.getItemNoThrow())
            return false;
        // The array that would receive the reference has the last word. A view is asked before a
        // settings object, and an array that is neither accepts the reference.
        const SmartItem<Array> values = getValues();
        const unsigned index = unsigned(getValueIndex());
        if (values->isSubclassOf(kvo::ui::base::Uid::CustomizableView))
            return Cast::dynamicPointerCast<kvo::ui::base::CustomizableView>(values.get())
                ->isPasteAllowed(index, reference);
        if (values->isSubclassOf(BaseUid::Uid::Customizable))
            return Cast::dynamicPointerCast<Customizable>(values.get())->isPasteAllowed(index, reference);
        return true;
    }
    // A plain reference is judged by its type alone and is not resolved here, so a yes does not
    // promise that its target exists.
    const auto* reference = Cast::dynamicPointerCast<Reference>(logData.get());
    return parameter->getTypeInfo().contains(reference->getTypeInfo());
}

bool ParameterValueClipboardHandler::updateCutAvailable(bool& available, bool enabled)
{
    // enabled is tested first: when it is false the test does not run and the operation is stored
    // as not available.
    return store(CutOperation, available, enabled && possible([this] { return isCutPossible(); }));
}

bool ParameterValueClipboardHandler::updateCopyAvailable(bool& available, bool enabled)
{
    return store(CopyOperation, available, enabled && possible([this] { return isCopyPossible(); }));
}

bool ParameterValueClipboardHandler::updatePasteDefaultAvailable(bool& available, TransferableData& data,
                                                                 bool enabled)
{
    // The two pastes keep their own states; they report their changes when they are updated.
    return store(PasteDefaultOperation, available, enabled && possible([this, &data] {
                                                       // One of the two is enough, and the reference test
                                                       // runs only when the value test says no. The order
                                                       // does not decide how pasteDefault pastes; that
                                                       // tries the reference first.
                                                       return isPasteAsValuePossible(data) ||
                                                              isPasteAsReferencePossible(data);
                                                   }));
}

bool ParameterValueClipboardHandler::updatePasteAsValueAvailable(bool& available, TransferableData& data,
                                                                 bool enabled)
{
    // The data is examined during this call and not kept, so the answer holds for that content
    // only and must be updated when the clipboard changes.
    return store(PasteAsValueOperation, available,
                 enabled && possible([this, &data] { return isPasteAsValuePossible(data); }));
}

bool ParameterValueClipboardHandler::updatePasteAsReferenceAvailable(bool& available, TransferableData& data,
                                                                     bool enabled)
{
    return store(PasteAsReferenceOperation, available,
                 enabled && possible([this, &data] { return isPasteAsReferencePossible(data); }));
}

bool ParameterValueClipboardHandler::updateDeleteAvailable(bool& available, bool enabled)
{
    return store(DeleteOperation, available, enabled && possible([this] { return isDeletePossible(); }));
}

// ---- Copy

bool ParameterValueClipboardHandler::copy(TransferableData& data)
{
    if (!hasValue() || isPasswordHidden())
        return false;
    const SmartItem<Parameter> parameter = getParameter();
    const SmartItem<Array> values = getValues();
    const unsigned index = unsigned(getValueIndex());
    // The class of the value selects the path: empty values end here, references go to
    // copyReference, and for the others the rules choose which forms are offered.
    const int valueClass = ClipboardRules::getValueClass(values->getContainerElementValue(index));
    // Returning before any set call leaves the previous content of the data in place.
    if (valueClass == ClipboardRuleTable::EmptyValue)
        return false;
    if (valueClass == ClipboardRuleTable::ReferenceValue) {
        copyReference(data);
        return true;
    }

    const ClipboardRules& rules = getRules();
    const bool editable = parameter->isEditable();
    // What cannot be made is left out; the rest is still put.
    std::wstring text;
    if (rules.isCopyAsTextAllowed(valueClass, editable)) {
        try {
            text = parameter->valueToWString(*values);
        } catch (const kvo::Exception&) {
            // A failed conversion costs only the text; the value and the reference below are still
            // tried.
            text.clear();
        }
    }
    std::unique_ptr<ValueType> value;
    if (rules.isCopyAsValueAllowed(valueClass, editable)) {
        try {
            // takeValue hands over a new object, which the unique_ptr frees should a later step
            // throw.
            value.reset(takeValue(*values, index));
        } catch (const kvo::Exception&) {
            value.reset();
        }
    }
    if (rules.isCopyAsReferenceAllowed(valueClass, editable)) {
        kvo::base::ReferenceOptions options;
        options.usage = ClipboardLinkUsage;
        const std::unique_ptr<ArrayElementReference> made = values->getReferenceTo(index, options);
        const ArrayElementReference reference(*made, LinkedUsage, false);
        std::unique_ptr<kvo::Cloneable> logData;
        // An element that is a settings object travels as a retriever, which is linked only on
        // pasting and against the types of the target. Other elements travel as the reference
        // itself.
        if (values->getType(index) == kvo::base::ValueTypeCode::Array &&
            values->getArray(index)->isSubclassOf(BaseUid::Uid::Customizable))
            logData = std::make_unique<ArrayElementReferenceRetriever>(reference);
        else
            logData.reset(reference.createClone());
        // release hands the objects over to the data, so nothing here may use or delete them
        // afterwards.
        if (value)
            data.setValueAndData(value.release(), logData.release(), text);
        else
            data.setData(logData.release(), text);
    } else if (value) {
        data.setValue(value.release(), text);
    } else {
        // With neither a value nor a reference the text goes alone, even when it is empty, and the
        // copy still counts as done.
        data.setText(text);
    }
    return true;
}

// Three cases are told apart: a container view builds its own transferable value, a reference to
// an object is put as log data without text, and a reference to an element node is put as a
// reference value with the text shown for it.
void ParameterValueClipboardHandler::copyReference(TransferableData& data)
{
    const SmartItem<Parameter> parameter = getParameter();
    const SmartItem<Array> values = getValues();
    const unsigned index = unsigned(getValueIndex());
    std::unique_ptr<ValueType> value;
    SmartItem<Array> view;
    if (values->getType(index) == kvo::base::ValueTypeCode::Array)
        view = values->getArray(index);
    if (view && view->isContainer() && view->isSubclassOf(kvo::ui::base::Uid::ReferenceValueView)) {
        value.reset(Cast::dynamicPointerCast<kvo::ui::base::ReferenceValueView>(view.get())->createTransferableValue());
    } else {
        ValueType* current = values->getContainerElementValue(index);
        Reference& reference = current->getReference();
        if (!findElementNode(reference)) {
            // A reference to an object: the clipboard gets its own unlinked copy.
            data.setData(reference.cloneUnlinked(ClipboardLinkUsage), std::wstring());
            return;
        }
        // The new reference value gets the clipboard's usage, 3, in place of the usage the cell's
        // own reference has.
        value = std::make_unique<kvo::base::ReferenceValue>(
            *Cast::dynamicPointerCast<kvo::base::ReferenceValue>(current), ClipboardLinkUsage);
    }
    std::wstring text;
    // The text is an extra: when the parameter cannot produce it, the value is still put without
    // it.
    try {
        text = parameter->valueToWString(*values);
    } catch (const kvo::Exception&) {
        text.clear();
    }
    // Only the view's createTransferableValue can have left the value null; the other branch has
    // made one by now.
    if (value)
        data.setValue(value.release(), text);
    else
        data.setText(text);
}

// The caller owns the result. An array element that is a settings object or a view of one needs a
// detour, because the value must carry the settings object rather than the view.
ValueType* ParameterValueClipboardHandler::takeValue(Array& values, unsigned index)
{
    if (values.getType(index) == kvo::base::ValueTypeCode::Array) {
        const SmartItem<Array> element = values.getArray(index);
        SmartItem<Array> copy;
        // A view gives the object it shows, which is not copied yet; the clone taken from the
        // holder follows below. A settings object makes its copy itself.
        if (element && element->isSubclassOf(kvo::ui::base::Uid::CustomizableView))
            copy = Cast::dynamicPointerCast<kvo::ui::base::CustomizableView>(element.get())->getViewedCustomizable();
        else if (element && element->isSubclassOf(BaseUid::Uid::Customizable))
            copy = Cast::dynamicPointerCast<Customizable>(element.get())->makeCopy();
        if (copy) {
            // The settings object is an Array, not a ValueType, so a scratch array wraps it as its
            // element 0, from which a value can be cloned.
            const SmartItem<Array> holder(new Array);
            // This comes before addArray, which adds the object under Iid::none().
            holder->disableIdentifierCheck();
            holder->addArray(copy, kvo::Iid::none());
            // The clone is what leaves this method, as the holder and its element go with the
            // scope.
            return holder->getValue(0u)->clone(false, false, nullptr);
        }
    }
    return values.getContainerElementValue(index)->clone(true, false, nullptr);
}

// ---- Cut and delete

bool ParameterValueClipboardHandler::cut(TransferableData& data)
{
    // The copy that cut puts on the clipboard carries the value's text.
    if (!hasValue() || isPasswordHidden())
        return false;
    // The copy has to come first, because removeValue changes or removes the very element it
    // reads.
    copyReference(data);
    removeValue();
    return true;
}

bool ParameterValueClipboardHandler::del()
{
    if (!hasValue())
        return false;
    removeValue();
    return true;
}

// The cases are tried in a fixed order: set to nil where the rules unset to empty, remove an
// element of a container, replace a reference by the value it leads to, and otherwise go back to
// the parameter's default.
void ParameterValueClipboardHandler::removeValue()
{
    const SmartItem<Parameter> parameter = getParameter();
    const SmartItem<Array> values = getValues();
    const unsigned index = unsigned(getValueIndex());
    ValueType* value = values->getContainerElementValue(index);
    if (getRules().isUnsetToEmpty()) {
        values->setNil(index, ordinaryOriginator());
        return;
    }
    // The element itself goes, so the index kept here may then fit another element or none until
    // resetCache is called.
    if (values->isContainerElementValue(index)) {
        values->removeContainerElementValue(index, value);
        return;
    }
    if (value->getType() == kvo::base::ValueTypeCode::Reference) {
        // The node keeps its value and pasteValue takes ownership of what it gets, hence the
        // clone.
        if (kvo::base::ArrayElementNode* node = findElementNode(value->getReference())) {
            // The cell keeps what it showed and loses the link.
            pasteValue(*parameter, node->getValue()->clone(true, false, nullptr), *values, index);
            return;
        }
    }
    // The parameter writes its default into a scratch array; element 0 is cloned because that
    // array ends with this method.
    const SmartItem<Array> defaults(new Array);
    parameter->createValues(*defaults, kvo::Iid::none());
    values->setContainerElementValue(index, defaults->getValue(0u)->clone(true, false, nullptr),
                                     ordinaryOriginator());
}

// ---- Paste

bool ParameterValueClipboardHandler::pasteDefault(TransferableData& data)
{
    // The reference is preferred when both ways are open. Once it is chosen its result is final: a
    // failure there does not fall back to pasting the value.
    if (possible([this, &data] { return isPasteAsReferencePossible(data); }))
        return pasteAsReference(data);
    return pasteAsValue(data);
}

bool ParameterValueClipboardHandler::pasteAsValue(TransferableData& data)
{
    if (!hasValue())
        return false;
    const SmartItem<Parameter> parameter = getParameter();
    const SmartItem<Array> values = getValues();
    // This is the same condition as in isPasteAsValuePossible, so a parameter with a value list is
    // written through its text and the check below.
    if (!parameter->hasValueList() && data.hasValueOfType(parameter->getTypeInfo())) {
        pasteValue(*parameter, data.getValueCopy(), *values, unsigned(getValueIndex()));
        return true;
    }
    const std::wstring text = data.getText();
    // Empty text writes nothing, so this paste cannot be used to clear a cell.
    if (text.empty())
        return false;
    // A text that fails the parameter's check is not written.
    return parameter->setWStringValue(text, *values, true, ordinaryOriginator()) == Parameter::Valid;
}

void ParameterValueClipboardHandler::pasteValue(Parameter& parameter, ValueType* value, Array& values,
                                                unsigned index)
{
    // Ownership is taken at once, so the value is freed on the early returns and on exceptions
    // too.
    std::unique_ptr<ValueType> owned(value);
    SmartItem<Array> content;
    if (owned->getType() == kvo::base::ValueTypeCode::Array)
        content = owned->toArray(false);
    // content and element are set only where the new and the old value are arrays. For a number
    // pasted over a number both stay null and the code goes straight to the replacement at the
    // end.
    SmartItem<Array> element;
    if (values.getType(index) == kvo::base::ValueTypeCode::Array)
        element = values.getArray(index);
    // Pasting into a settings object keeps the object, and whatever refers to it, and changes
    // its content.
    if (content && element && content->isSubclassOf(BaseUid::Uid::Customizable)) {
        // A view is tried first. When it refuses, the code goes on to pasteFrom or to the
        // replacement.
        auto* source = Cast::dynamicPointerCast<Customizable>(content.get());
        if (parameter.containsParameterSet() && element->isSubclassOf(kvo::ui::base::Uid::CustomizableView) &&
            Cast::dynamicPointerCast<kvo::ui::base::CustomizableView>(element.get())
                ->pasteCustomizable(*source, ordinaryOriginator()))
            return;
    }
    // A settings object that takes over the content ends the paste; the pasted value itself is
    // then freed, as only its content was used.
    if (content && element && element->isSubclassOf(BaseUid::Uid::Customizable) &&
        Cast::dynamicPointerCast<Customizable>(element.get())->pasteFrom(*content, 0))
        return;
    // Nothing could be updated in place, so the whole element is replaced and the array takes the
    // value over.
    values.setContainerElementValue(index, owned.release(), ordinaryOriginator());
}

bool ParameterValueClipboardHandler::pasteAsReference(TransferableData& data)
{
    // An item is enough, unlike in the other operations: a filtered list takes the reference
    // without a value index.
    if (!hasItem())
        return false;
    try {
        if (std::unique_ptr<Reference> reference = takeReference(data)) {
            // The result is dropped on purpose: the call only has the reference look its item up,
            // without throwing, before it is written.
            reference->getItemNoThrow();
            const SmartItem<Parameter> parameter = getParameter();
            const SmartItem<Array> values = getValues();
            // A filtered list keeps the reference as its referred entry, so the element must not
            // be replaced by a reference value.
            if (parameter->isSubclassOf(BaseUid::Uid::FilteredListParameter)) {
                const SmartItem<kvo::base::FilteredList> list =
                    Cast::dynamicPointerCast<kvo::base::FilteredListParameter>(parameter.get())->getData(*values);
                required(list)->setReferredEntry(*reference, ordinaryOriginator());
                return true;
            }
            if (getValueIndex() != -1) {
                values->setContainerElementValue(unsigned(getValueIndex()), new kvo::base::ReferenceValue(*reference),
                                                 ordinaryOriginator());
                return true;
            }
        }
    } catch (const kvo::Exception& exception) {
        logPasteAsReferenceFailure(&exception);
        return false;
    }
    // This point is reached without an exception, when the data offered no fitting reference or
    // the cell has no value index.
    logPasteAsReferenceFailure(nullptr);
    return false;
}

std::unique_ptr<Reference> ParameterValueClipboardHandler::takeReference(TransferableData& data)
{
    // Text alone offers no reference.
    if (!data.hasDataOf(0, 0))
        return nullptr;
    // For a container these are the types of the element it shows, since getParameter answers that
    // element's parameter.
    const kvo::base::TypeInfoList types = getParameter()->getTypeInfo();
    std::unique_ptr<kvo::Cloneable> logData(data.getDataCopy());
    if (logData->isSubclassOf(BaseUid::Uid::ArrayElementReferenceRetriever)) {
        // The reference is made on the heap because it is handed to the caller, unlike the trial
        // one in isPasteAsReferencePossible.
        auto linked = std::make_unique<ArrayElementReference>(nullptr, LinkedUsage);
        if (!Cast::dynamicPointerCast<ArrayElementReferenceRetriever>(logData.get())->link(types, PasteLinkMode, *linked))
            return nullptr;
        return linked;
    }
    // Log data of another kind is a broken invariant.
    std::unique_ptr<Reference> given(Cast::dynamicPointerCast<Reference>(logData.get()));
    // given now owns the same object, so logData has to let go or it would be deleted twice.
    static_cast<void>(logData.release());
    if (!types.contains(given->getTypeInfo()))
        return nullptr;
    // Copies on the clipboard have usage 3; the one written into the cell becomes an ordinary link
    // with usage 1.
    given->setUsage(LinkedUsage);
    return given;
}

void ParameterValueClipboardHandler::logPasteAsReferenceFailure(const kvo::LogItemBase* cause)
{
    const kvo::LogLocation location(&FNC_pasteAsReference, &CLS_ParameterValueClipboardHandler, KVO_SOURCE_FILE,
                                    cause ? ReportedLineWithCause : ReportedLineWithoutCause);
    if (cause)
        kvo::Log::write(kvo::LogItem(*cause, kvo::LogText(msg::CanNotPasteAsReference), location,
                                     kvo::LogType::Error, nullptr, kvo::LogImportance::Normal, std::wstring()));
    else
        kvo::Log::write(kvo::LogItem(kvo::LogText(msg::CanNotPasteAsReference), location, kvo::LogType::Error,
                                     nullptr, kvo::LogImportance::Normal, std::wstring()));
}

} // namespace kvo::ui::qt::base
