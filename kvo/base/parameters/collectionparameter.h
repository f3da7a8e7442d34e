// kvo/base/parameters/collectionparameter.h
#pragma once

#include "kvo/base/collections/collectioninterface.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/smartitem.h"

#include <string>

namespace kvo::base {

// A parameter whose value is either one of a list of special values or a reference to an
// element of a collection; the parameter table fills its combo box from both.
class CollectionParameter : public Parameter
{
public:
    // The value states of getValueState.
    enum : int { SetWithoutSpecialValues = 0, NothingChosen = 1, SpecialValue = 2, ElementReference = 3 };

    // The collection may be null; the special values are shared and may be empty.
    CollectionParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                        const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                        CollectionInterface* collection, const SmartItem<Array>& specialValues,
                        const std::wstring& placeholderText = L"Please specify...");
    CollectionParameter(const CollectionParameter& other);
    ~CollectionParameter() override;

    SmartItem<Parameter> clone() const override;

    const std::wstring& getPlaceholderText() const { return m_placeholderText; }
    CollectionItem getCollectionHolder() const { return m_collection; }
    SmartItem<Array> getSpecialValueList() const { return m_specialValues; }
    bool hasSpecialValues() const;

    // Value index -1 stands for the parameter's own element.
    int getValueState(Array& values, int valueIndex = -1) const;
    // The state, and the index of the special value or of the referred element (-1 when none).
    void resolveValue(Array& values, int& state, int& index, int valueIndex = -1) const;
    void selectSpecialValue(unsigned specialIndex, Array& values, const kvo::Iid& originator,
                            int valueIndex = -1) const;
    void selectElement(int elementIndex, Array& values, const kvo::Iid& originator, int valueIndex = -1) const;
    void clearValue(Array& values, const kvo::Iid& originator, int valueIndex = -1) const;

    // The value is chosen, never typed.
    std::wstring editValueToWString(Array& values, unsigned index) const override;
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

private:
    unsigned valuePosition(Array& values, int valueIndex) const;
    bool hasNilSpecialValue() const;

    CollectionItem m_collection;
    SmartItem<Array> m_specialValues;
    std::wstring m_placeholderText;
};

} // namespace kvo::base
