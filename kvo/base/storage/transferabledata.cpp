/*
 * Holds one piece of transferable content in up to five forms: text, storable, array, data object
 * and value. Setters clear the stale flag of the parts they store and end in setText, which
 * releases the parts still flagged and flags all of them again. So what one setter call stores
 * stays together, and what earlier calls left is dropped. Text, data and value are raw pointers
 * this class owns and deletes; the copying setters clone their arguments first, and getDataCopy
 * and getValueCopy hand clones to the caller.
 */
#include "kvo/base/storage/transferabledata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cloneable.h"

#include <memory>
#include <set>
#include <vector>

namespace kvo::base {

DefaultTransferableData::DefaultTransferableData() = default;

DefaultTransferableData::~DefaultTransferableData()
{
    delete m_value;
    delete m_data;
    m_array = nullptr;
    m_storable = nullptr;
    delete m_text;
}

void DefaultTransferableData::setText(const std::wstring& text)
{
    // Must come before the release below, which would otherwise delete the new text.
    m_stale[TextPart] = false;
    // Copied before the old text goes: the argument may be the held text itself.
    auto* copy = new std::wstring(text);
    delete m_text;
    m_text = copy;
    releaseStaleParts();
}

// When setArray follows setStorable, the storable is still flagged and goes, while the array and
// the text stay.
void DefaultTransferableData::releaseStaleParts()
{
    if (m_stale[TextPart]) {
        delete m_text;
        m_text = nullptr;
    }
    if (m_stale[StorablePart])
        m_storable = nullptr;
    if (m_stale[ArrayPart])
        m_array = nullptr;
    if (m_stale[DataPart]) {
        delete m_data;
        m_data = nullptr;
    }
    if (m_stale[ValuePart]) {
        delete m_value;
        m_value = nullptr;
    }
    // Without this a part stored now would still count as new in the next setter and outlive it.
    for (bool& stale : m_stale)
        stale = true;
}

std::wstring DefaultTransferableData::getText()
{
    return m_text ? *m_text : std::wstring();
}

bool DefaultTransferableData::isValid()
{
    return m_text != nullptr;
}

void DefaultTransferableData::setStorable(const SmartItem<Storable>& storable, const std::wstring& text)
{
    m_stale[StorablePart] = false;
    m_storable = storable;
    // The text goes last, because its release step drops the parts not yet marked as new.
    setText(text);
}

void DefaultTransferableData::setStorableCopy(const Storable& storable, const std::wstring& text)
{
    setStorable(storable.clone(), text);
}

SmartItem<Storable> DefaultTransferableData::getStorable()
{
    return m_storable;
}

int DefaultTransferableData::getStorableUid()
{
    return m_storable ? static_cast<int>(m_storable->getUid()) : 0;
}

bool DefaultTransferableData::hasStorable(int classUid)
{
    return m_storable && (classUid == 0 || m_storable->isSubclassOf(static_cast<uint32_t>(classUid)));
}

void DefaultTransferableData::storeData(kvo::Cloneable* data)
{
    m_stale[DataPart] = false;
    // The held object may be passed in again; deleting it then would leave a dangling pointer.
    if (data != m_data) {
        delete m_data;
        m_data = data;
    }
}

void DefaultTransferableData::setData(kvo::Cloneable* data, const std::wstring& text)
{
    storeData(data);
    setText(text);
}

void DefaultTransferableData::setDataCopy(const kvo::Cloneable& data, const std::wstring& text)
{
    // The clone exists before storeData deletes the old object, so data may be the held one
    // itself.
    setData(data.clone(), text);
}

bool DefaultTransferableData::hasDataOf(int uidA, int uidB)
{
    if (!m_data)
        return false;
    // A uid of 0 sets no condition: 0 and 0 accept whatever is held, while 0 and 7 leave the
    // decision to uidB.
    if (uidA != 0 && m_data->isSubclassOf(static_cast<uint32_t>(uidA)))
        return true;
    if (uidB == 0)
        return uidA == 0;
    return m_data->isSubclassOf(static_cast<uint32_t>(uidB));
}

bool DefaultTransferableData::hasData(int uid)
{
    return hasDataOf(uid, 0);
}

kvo::Cloneable* DefaultTransferableData::getDataCopy()
{
    return m_data ? m_data->clone() : nullptr;
}

int DefaultTransferableData::getDataUid()
{
    return m_data ? static_cast<int>(m_data->getUid()) : 0;
}

void DefaultTransferableData::setArrayAndData(const SmartItem<Array>& array, kvo::Cloneable* data,
                                              const std::wstring& text)
{
    // Stored before setArray, whose release ends the round; done afterwards, the data would keep
    // its cleared flag and outlive the next setter.
    storeData(data);
    setArray(array, text);
}

void DefaultTransferableData::setArray(const SmartItem<Array>& array, const std::wstring& text)
{
    m_stale[ArrayPart] = false;
    m_array = array;
    setText(text);
}

void DefaultTransferableData::setArrayCopyAndData(const Array& array, const kvo::Cloneable& data,
                                                  const std::wstring& text, bool copyOption)
{
    // The deep copy locks the source but leaves it unchanged.
    SmartItem<Array> copy = const_cast<Array&>(array).deepCopy(copyOption, false);
    setArrayAndData(copy, data.clone(), text);
}

void DefaultTransferableData::setArrayCopy(const Array& array, const std::wstring& text, bool copyOption)
{
    setArray(const_cast<Array&>(array).deepCopy(copyOption, false), text);
}

bool DefaultTransferableData::hasArray(int classUid, bool checkReferences)
{
    if (!m_array)
        return false;
    if (classUid != 0 && !m_array->isSubclassOf(static_cast<uint32_t>(classUid)))
        return false;
    if (!checkReferences)
        return true;
    // Every reference in the tree, nested Arrays included; a shared Array is walked once.
    std::vector<SmartItem<Array>> pending{m_array};
    std::set<const Array*> seen{m_array.get()};
    while (!pending.empty()) {
        SmartItem<Array> array = pending.back();
        pending.pop_back();
        for (unsigned index = 0; index < array->getSize(); ++index) {
            const int type = array->getType(index);
            if (type == ValueTypeCode::Reference) {
                if (array->getValue(index)->getReference().getItemNoThrow() == nullptr)
                    return false;
            } else if (type == ValueTypeCode::Array) {
                SmartItem<Array> nested = array->getArray(index);
                // insert reports false for an Array seen before, so the walk also ends when Arrays
                // contain each other.
                if (nested && seen.insert(nested.get()).second)
                    pending.push_back(nested);
            }
        }
    }
    return true;
}

SmartItem<Array> DefaultTransferableData::getArray()
{
    return m_array;
}

void DefaultTransferableData::setValueAndData(ValueType* value, kvo::Cloneable* data, const std::wstring& text)
{
    storeData(data);
    setValue(value, text);
}

void DefaultTransferableData::setValue(ValueType* value, const std::wstring& text)
{
    m_stale[ValuePart] = false;
    if (value != m_value) {
        delete m_value;
        m_value = value;
    }
    if (!m_value) {
        setText(text);
        return;
    }
    // The content is also kept as its own part, so after a value holding an Array both hasValue
    // and hasArray can answer true.
    switch (m_value->getType()) {
    case ValueTypeCode::Array:
        setArray(m_value->toArray(false), text);
        break;
    case ValueTypeCode::Storable:
        setStorable(m_value->getStorable(), text);
        break;
    case ValueTypeCode::Reference: {
        // A reference that can be resolved is linked and its link confirmed, so that the copy is
        // a linked one; one that cannot is copied with its path.
        Reference& reference = m_value->getReference();
        if (reference.getItemNoThrow() != nullptr)
            reference.confirmLink();
        // The clone goes to the data part and replaces data that setValueAndData stored a moment
        // before.
        setDataCopy(reference, text);
        break;
    }
    default:
        // A given text wins; the value's own wording is used when it is empty.
        setText(text.empty() ? m_value->toWString() : text);
        break;
    }
}

void DefaultTransferableData::setValueCopyAndData(const ValueType& value, const kvo::Cloneable& data,
                                                  const std::wstring& text, bool copyOption)
{
    // Held by a unique_ptr so that the value's copy is freed if cloning the data throws.
    std::unique_ptr<ValueType> copy(value.clone(true, copyOption, nullptr));
    kvo::Cloneable* dataCopy = data.clone();
    setValueAndData(copy.release(), dataCopy, text);
}

void DefaultTransferableData::setValueCopy(const ValueType& value, const std::wstring& text, bool copyOption)
{
    setValue(value.clone(true, copyOption, nullptr), text);
}

bool DefaultTransferableData::hasValueOfType(const TypeInfoList& types)
{
    return m_value && types.contains(m_value->getTypeInfo());
}

bool DefaultTransferableData::hasValue(int typeCode)
{
    // A typeCode of 0 matches whatever value is held.
    return m_value && (typeCode == 0 || typeCode == m_value->getType());
}

ValueType* DefaultTransferableData::getValueCopy()
{
    return m_value ? m_value->clone(true, false, nullptr) : nullptr;
}

void DefaultTransferableData::clear()
{
    // Once a setter has run, the flags are all set, so this drops the five parts together.
    releaseStaleParts();
}

} // namespace kvo::base
