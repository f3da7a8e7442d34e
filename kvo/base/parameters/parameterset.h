// kvo/base/parameters/parameterset.h
#pragma once

#include "kvo/base/events/changeeventsender.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storable.h"
#include "kvo/iid.h"

#include <memory>
#include <string>

namespace kvo::base {

class Array;
class ArrayIterator;
class Parameter;

// The ordered, named parameters that describe one settings object, bound to its values.
class ParameterSet : public Storable, public ChangeEventSender
{
public:
    // The kinds of the set's change events.
    enum : int { ReadKind = -1, IdentifierKind = 1, ValuesKind = 2, NameKind = 3, ParameterAddedKind = 4 };

    // Empty identifier, a name that shows empty and is never translated, new empty Arrays.
    ParameterSet();
    // Copies the parameters deeply; the values binding is not taken over.
    ParameterSet(const ParameterSet& other);
    ParameterSet& operator=(const ParameterSet&) = delete;
    ~ParameterSet() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    SmartItem<Storable> createClone() const override;
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    virtual SmartItem<ParameterSet> clone() const;

    const kvo::Iid& getIid() const { return m_iid; }
    const std::wstring& getIdentifier() const { return m_identifier; }
    const std::wstring& getName() const { return m_name; }
    // With alsoName the name is set to the text too, whether the identifier changed or not.
    void setIdentifier(const std::wstring& identifier, bool alsoName, const kvo::Iid& originator);
    void setName(const std::wstring& name, const kvo::Iid& originator);

    // Shared, not copied; an identifier already in the set is refused by the Array.
    void addParameter(const SmartItem<Parameter>& parameter, const kvo::Iid& originator);
    unsigned getNumberOfParameters() const;
    int getNumberOfVisibleParameters() const;
    SmartItem<Parameter> getParameter(unsigned index);
    SmartItem<Parameter> getParameter(unsigned index) const;
    SmartItem<Parameter> getParameter(const std::wstring& identifier);
    SmartItem<const Parameter> getParameter(const std::wstring& identifier) const;
    std::unique_ptr<ArrayIterator> getIterator() const;
    SmartItem<Array> getParameters() const { return m_parameters; }

    SmartItem<Array> getValues() const { return m_values; }
    void setValues(const SmartItem<Array>& values, bool check, const kvo::Iid& originator);
    // For each parameter in order, skipping values that hold a Reference.
    void createValues(Array& values, const kvo::Iid& originator);
    void checkValues(Array& values, const kvo::Iid& originator);
    // On the bound values.
    void checkValues(const kvo::Iid& originator);
    void setTransferableDataBehavior(int behavior, bool recursive, const kvo::Iid& originator);

private:
    SmartItem<Parameter> parameterAt(unsigned index) const;
    // True when the values hold a Reference under the parameter's identifier.
    static bool holdsReference(Array& values, const Parameter& parameter);

    std::wstring m_identifier;
    std::wstring m_name;
    SmartItem<Array> m_values;
    SmartItem<Array> m_parameters;
    kvo::Iid m_iid;
};

} // namespace kvo::base
