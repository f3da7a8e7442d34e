// kvo/base/parameters/pluralpsetparameter.h
#pragma once

#include "kvo/base/parameters/parameter.h"
#include "kvo/base/smartitem.h"

namespace kvo::base {

class ParameterSet;

// A parameter that offers several alternative parameter sets (subsets), one of them current.
// Its value cannot be typed: the table picks a subset from the subset list.
class PluralPSetParameter : public Parameter
{
public:
    // The subsets Array holds each subset as a stored ParameterSet; it is shared.
    PluralPSetParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                        const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                        const SmartItem<Array>& subSets, int currentSubSetIndex = 0);
    PluralPSetParameter(const PluralPSetParameter& other);
    ~PluralPSetParameter() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Parameter> clone() const override;

    int getCurrentSubSetIndex() const { return m_currentSubSetIndex; }
    unsigned getNumberOfSubSets() const;
    SmartItem<ParameterSet> getSubSet(unsigned index) const;
    // One text per subset in order: name -> identifier when byName, else identifier -> name.
    SmartItem<Array> getSubSetList(bool byName) const;
    // "Invalid sub set index." for an index (taken unsigned) not below the number of subsets.
    void setCurrentSubSetIndex(int index, const kvo::Iid& originator);

    std::wstring editValueToWString(Array& values, unsigned index) const override;
    int validateEditValue(const std::wstring& text) const override;
    void getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const override;
    int wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                           const kvo::Iid& originator) const override;

private:
    int m_currentSubSetIndex;
    SmartItem<Array> m_subSets;
};

} // namespace kvo::base
