// kvo/base/parameters/containerparameter.h
#pragma once

#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/smartitem.h"

#include <string>

namespace kvo::base {

class ParameterSet;
class SummaryFormat;

// A parameter whose value is itself a structured object: a nested Array, a stored object or a
// settings object. A nested parameter set describes its elements, and a summary format shows
// them as one line in the parent's row; the value cannot be typed.
class ContainerParameter : public Parameter
{
public:
    // The value that cannot be typed.
    enum : int { NotTypable = 4 };

    // The default value is a new empty Array; the list's body is shared, the set is shared.
    ContainerParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                       const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                       const TypeInfoList& typeInfoList, const SmartItem<ParameterSet>& parameterSet);
    // The set is cloned, so the copy has its own.
    ContainerParameter(const ContainerParameter& other);
    ~ContainerParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    void setTransferableDataBehavior(int behavior, bool recursive, const kvo::Iid& originator) override;
    bool containsParameterSet() const override;
    SmartItem<ParameterSet> getParameterSet() override;
    SmartItem<const ParameterSet> getParameterSet() const override;
    bool hasVisibleParameters() const override;
    void setValueList(const SmartItem<Array>& valueList, const kvo::Iid& originator) override;
    void createValues(Array& values, const kvo::Iid& originator) override;
    void checkValues(Array& values, const kvo::Iid& originator) override;
    TypeInfoList getTypeInfo() const override;

    std::wstring editValueToWString(Array& values, unsigned index) const override;
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

    // ---- The container's own operations.
    virtual SmartItem<SummaryFormat> getSummaryFormat(Array& values) const = 0;
    // The summary of the nested values; the never-translate marker alone when there is none.
    virtual std::wstring getSummaryText(Array& values) const;
    // Always sends its event (unless silenced), also when the same set is given again.
    virtual void setParameterSet(const SmartItem<ParameterSet>& parameterSet, const kvo::Iid& originator);
    virtual void removeParameterSet(const kvo::Iid& originator);

    // What the parameter table shows for a value that is not set yet.
    const std::wstring& getPlaceholderText() const { return m_placeholderText; }
    // The table asks it; no container parameter of this system sets it.
    bool isEditableFollowingChildren() const { return false; }

protected:
    // Reads the container keys (and the common ones) without sending anything.
    void readContainerKeys(const Array& array);
    // The change event that follows a read: its originator is this parameter itself.
    void sendReadChange();

private:
    TypeInfoList m_typeInfoList;
    SmartItem<ParameterSet> m_parameterSet;
    std::wstring m_placeholderText;
};

} // namespace kvo::base
