// kvo/base/collections/element.h
#pragma once

#include "kvo/base/settings/customizable.h"

#include <string>

namespace kvo::base {

class DeferredNotificationList;

// A settings object that lives in a collection. It stores no name of its own: its name is the
// identifier under which the collection's "elements" Array holds it.
class Element : public Customizable
{
public:
    Element() = default;
    Element(const Element& source, CopyInfo* info) : Customizable(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Under a read guard.
    std::wstring getName() const;
    // Without locking, for code that holds the owning collection's lock.
    std::wstring getName_L() const;

    virtual bool getElementFlag() const { return false; }
    // Tells references and listeners that the element's identifier changed.
    virtual void notifyNameChanged(const std::wstring& oldName, const kvo::Iid& originator);
    // The element that stands behind this one: itself here.
    virtual SmartItem<const Element> getTargetElement() const;
    virtual SmartItem<Element> getTargetElement();
    virtual std::wstring getDescription() const;

    // Held back in the given list until the owner's write has ended; keeps the element alive.
    static void queueNameChangedNotification(const SmartItem<Element>& element, const std::wstring& oldName,
                                             const kvo::Iid& originator, DeferredNotificationList* list);

    static const std::wstring& noNameAvailable();

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    DisplayName getDisplayName_L() const override;
    void onInitialize() override {}
    void fill_L(Writer& writer) override;

    // The display name with the owner's link count of usage 1; without the plain count a count
    // of 0 is left out.
    DisplayName makeDisplayName(bool plainCount) const;
};

// The base of elements kept in list-like collections: accepts any value in any element.
class ListElement : public Element
{
public:
    ListElement() = default;
    ListElement(const ListElement& source, CopyInfo* info) : Element(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void beforeSet(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) override {}
    virtual bool getKindFlag() const = 0;

protected:
    DisplayName getDisplayName_L() const override;
    // A customizable parameter of this element, always with transferable-data behaviour 4.
    SmartItem<Parameter> createParameter_L(const std::wstring& identifier, const std::wstring& name,
                                           const ParameterOptions& options, const std::wstring& description,
                                           const std::wstring& help, const std::wstring& owner,
                                           int transferableDataBehavior) const override;
};

} // namespace kvo::base
