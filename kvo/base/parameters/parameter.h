// kvo/base/parameters/parameter.h
#pragma once

#include "kvo/base/events/changeeventsender.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storable.h"
#include "kvo/iid.h"

#include <memory>
#include <string>

namespace kvo::base {

class Array;
class ParameterSet;
class ValueType;

// The three integers that travel with a validation message to the parameter table, which
// decides from them how to present the message.
struct MessageKind
{
    int first = 0;
    int second = 0;
    int third = 0;

    void set(int a, int b, int c)
    {
        first = a;
        second = b;
        third = c;
    }
    bool operator==(const MessageKind& other) const
    {
        return first == other.first && second == other.second && third == other.third;
    }
    bool operator!=(const MessageKind& other) const { return !(*this == other); }
};

// The typed descriptor of one element of a settings object. It never holds the value: every
// operation takes the values Array and finds the element by the parameter's identifier, so one
// parameter describes the values of many objects.
class Parameter : public Storable, public ChangeEventSender
{
public:
    // Validation codes shared by all kinds.
    enum : int { Valid = 0, NotInValueList = 5 };

    // Owns the default value (may be null); shares the value list (may be empty).
    Parameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
              const std::wstring& description, const std::wstring& help, const std::wstring& owner,
              ValueType* defaultValue, const SmartItem<Array>& valueList);
    // A deep copy with a new identity: the default value is cloned, the value list copied.
    Parameter(const Parameter& other);
    Parameter& operator=(const Parameter&) = delete;
    ~Parameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Storable> createClone() const override;

    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    // ---- The parameter's own operations.
    virtual SmartItem<Parameter> clone() const = 0;
    virtual bool isEditable() const;
    virtual void setTransferableDataBehavior(int behavior, bool recursive, const kvo::Iid& originator);
    virtual bool containsParameterSet() const;
    virtual SmartItem<ParameterSet> getParameterSet();
    virtual SmartItem<const ParameterSet> getParameterSet() const;
    virtual bool hasVisibleParameters() const;
    // The held default (not a copy), else the first choice's value; "Function not implemented."
    // without either.
    virtual ValueType* getDefaultValue() const;
    virtual void setValueList(const SmartItem<Array>& valueList, const kvo::Iid& originator);
    virtual SmartItem<Array> getValueList() const;
    virtual bool hasValueList() const;
    // Adds a copy of the default value when the values lack it, then checks it.
    virtual void createValues(Array& values, const kvo::Iid& originator);
    // Brings the existing value in line with the default's type and quantity.
    virtual void checkValues(Array& values, const kvo::Iid& originator);
    virtual TypeInfoList getTypeInfo() const;
    virtual bool isSeparator() const;
    // Takes ownership of the value.
    virtual void setDefaultValue(ValueType* value, const kvo::Iid& originator);

    // ---- The edit-value protocol of the kinds.
    virtual std::wstring editValueToWString(Array& values, unsigned index) const = 0;
    virtual int validateEditValue(const std::wstring& text) const = 0;
    // 0 for the identifier of a choice or its translation, else 5.
    virtual int validateListValue(const std::wstring& text) const;
    virtual void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const = 0;
    virtual int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                                   const kvo::Iid& originator) const = 0;

    // ---- Accessors; none of them sends an event.
    const kvo::Iid& getIid() const { return m_iid; }
    const std::wstring& getIdentifier() const { return m_identifier; }
    const std::wstring& getName() const { return m_name; }
    bool isVisible() const { return m_visible; }
    const std::wstring& getDescription() const { return m_description; }
    const std::wstring& getHelp() const { return m_help; }
    const std::wstring& getOwner() const { return m_owner; }
    int getTransferableDataBehavior() const { return m_transferableDataBehavior; }
    int getDetailOption() const { return m_detailOption; }
    void setDetailOption(int option, const kvo::Iid& originator);

    // ---- What the parameter table calls.
    // -1 when the values hold no element with the identifier.
    int getValueIndex(Array& values) const;
    bool hasValue(Array& values) const;
    // Index -1 stands for the element with the identifier.
    std::wstring valueToWString(Array& values, int index = -1) const;
    int validateWString(const std::wstring& text) const;
    int setWStringValue(const std::wstring& text, Array& values, bool check, const kvo::Iid& originator,
                        int index = -1) const;
    void getValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const;

protected:
    // A change event of this parameter: kind -1, the identifier and the key.
    void sendParameterChange(const std::wstring& key, const kvo::Iid& originator);
    // Reads the common keys without sending anything.
    void readParameterKeys(const Array& array);
    // The default value itself, null when none is held (no fallback to the list).
    ValueType* getHeldDefaultValue() const { return m_defaultValue.get(); }

private:
    kvo::Iid m_iid;
    std::wstring m_identifier;
    std::wstring m_name;
    bool m_editable;
    bool m_visible;
    std::wstring m_description;
    std::wstring m_help;
    std::wstring m_owner;
    int m_transferableDataBehavior = 1;
    int m_detailOption = 0;
    std::unique_ptr<ValueType> m_defaultValue;
    SmartItem<Array> m_valueList;
};

} // namespace kvo::base
