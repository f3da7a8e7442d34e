// kvo/ui/qt/base/parametertable/parametervalueclipboardhandler.h
#pragma once

#include <memory>

#include "kvo/base/smartitem.h"
#include "kvo/identifiable.h"

namespace kvo {
class LogItemBase;
}

namespace kvo::base {
class Array;
class Parameter;
class Reference;
class TransferableData;
class ValueType;
} // namespace kvo::base

namespace kvo::ui::qt::base {

class ClipboardRules;

// Cuts, copies, pastes and deletes the value of one parameter cell under the clipboard rules of
// the parameter's transferable-data behaviour, and reports which of these are available.
class ParameterValueClipboardHandler : public kvo::NonCopyable
{
public:
    // The state of each operation.
    enum Availability : int { NotAvailable = 0, Available = 1, Undetermined = 2 };
    enum Operation : int { CutOperation, CopyOperation, PasteDefaultOperation, PasteAsValueOperation,
                           PasteAsReferenceOperation, DeleteOperation, OperationCount };

    ParameterValueClipboardHandler();
    ParameterValueClipboardHandler& operator=(const ParameterValueClipboardHandler&) = delete;
    virtual ~ParameterValueClipboardHandler();

    // Each update computes the availability into available, keeps it as the operation's state and
    // answers whether the state changed (an undetermined state always changes). Nothing is
    // available while enabled is false.
    virtual bool updateCutAvailable(bool& available, bool enabled);
    virtual bool updateCopyAvailable(bool& available, bool enabled);
    virtual bool updatePasteDefaultAvailable(bool& available, kvo::base::TransferableData& data, bool enabled);
    virtual bool updatePasteAsValueAvailable(bool& available, kvo::base::TransferableData& data, bool enabled);
    virtual bool updatePasteAsReferenceAvailable(bool& available, kvo::base::TransferableData& data, bool enabled);
    virtual bool updateDeleteAvailable(bool& available, bool enabled);

    // The operations answer whether they did something.
    virtual bool cut(kvo::base::TransferableData& data);
    virtual bool copy(kvo::base::TransferableData& data);
    virtual bool pasteDefault(kvo::base::TransferableData& data);
    // False when the text fails the parameter's check; a text that the parameter's conversion
    // refuses raises its exception. Either way the value stays.
    virtual bool pasteAsValue(kvo::base::TransferableData& data);
    // A failure is logged as "Can not paste as reference." and changes nothing.
    virtual bool pasteAsReference(kvo::base::TransferableData& data);
    virtual bool del();

    virtual bool hasItem() const = 0;
    // The cell lies below a container reached through a reference.
    virtual bool isBelowReference() const = 0;
    // own true: the cell's own parameter; false: the parameter of the element it shows, which a
    // container cell may take from the nested set.
    virtual kvo::base::SmartItem<kvo::base::Parameter> getItemParameter(bool own) const = 0;
    virtual kvo::base::SmartItem<kvo::base::Array> getItemValues() const = 0;

    // Forgets the cell's parameter, values and value index; call it when the cell or its data
    // changed.
    void resetCache();
    // Every operation's state becomes undetermined, so the next update of each reports a change.
    void invalidateAvailability();
    // The state of the operation: 0, 1 or 2.
    int getAvailability(Operation operation) const { return m_states[operation]; }

private:
    // The parameter the operations work on, the values that hold its value and the value's
    // index there (-1 when the values hold none). Missing parameter or values are fatal.
    kvo::base::SmartItem<kvo::base::Parameter> getParameter();
    kvo::base::SmartItem<kvo::base::Array> getValues();
    int getValueIndex();
    // The cell's current value and its rules; no value without item or index.
    kvo::base::ValueType* getValue();
    const ClipboardRules& getRules();
    // An item with a value whose parameter lets it leave the process's hands.
    bool hasValue();
    bool isPasswordHidden();

    bool isCutPossible();
    bool isCopyPossible();
    bool isDeletePossible();
    bool isPasteAsValuePossible(kvo::base::TransferableData& data);
    bool isPasteAsReferencePossible(kvo::base::TransferableData& data);
    bool store(Operation operation, bool& available, bool value);

    void copyReference(kvo::base::TransferableData& data);
    // A new value for the clipboard made from the element at the index.
    kvo::base::ValueType* takeValue(kvo::base::Array& values, unsigned index);
    // Writes the value (owned) into the element, into its settings object where there is one.
    void pasteValue(kvo::base::Parameter& parameter, kvo::base::ValueType* value, kvo::base::Array& values,
                    unsigned index);
    void removeValue();
    // The reference that the data offers for the parameter's types, null when it offers none.
    std::unique_ptr<kvo::base::Reference> takeReference(kvo::base::TransferableData& data);
    void logPasteAsReferenceFailure(const kvo::LogItemBase* cause);

    int m_states[OperationCount];
    int m_valueIndex = -1;
    kvo::base::SmartItem<kvo::base::Parameter> m_parameter;
    kvo::base::SmartItem<kvo::base::Array> m_values;
    bool m_container = false;
};

// The handler of one value item of the parameter-set table. The item may be null (then nothing
// is possible) and may be replaced; the handler never owns it.
template <typename Item>
class ParameterValueItemClipboardHandler : public ParameterValueClipboardHandler
{
public:
    explicit ParameterValueItemClipboardHandler(Item* item) : m_item(item)
    {
        resetCache();
        invalidateAvailability();
    }

    Item* getItem() const { return m_item; }
    // Binds the handler to another item (or none); the caller then calls resetCache.
    void setItem(Item* item) { m_item = item; }

    bool hasItem() const override { return m_item != nullptr; }
    bool isBelowReference() const override { return m_item && m_item->hasParentReference(); }
    kvo::base::SmartItem<kvo::base::Parameter> getItemParameter(bool own) const override
    {
        return m_item ? m_item->getParameter(own) : kvo::base::SmartItem<kvo::base::Parameter>();
    }
    kvo::base::SmartItem<kvo::base::Array> getItemValues() const override
    {
        return m_item ? m_item->getValues(true) : kvo::base::SmartItem<kvo::base::Array>();
    }

private:
    Item* m_item;
};

} // namespace kvo::ui::qt::base
