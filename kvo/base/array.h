// kvo/base/array.h
#pragma once

#include "kvo/base/arraychange.h"
#include "kvo/base/eventsender.h"
#include "kvo/base/linkparent.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/base/valuecontainerbase.h"
#include "kvo/iid.h"
#include "kvo/logmessage.h"
#include "kvo/os/mutex.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kvo::base {

class ArrayElement;
class ArrayElementNode;
class ValueType;

// The framework's tree node and the stored form of everything: an ordered list of elements,
// each an owned value with an optional identifier. Reference counted; create it with new and
// hold it in a SmartItem.
class Array : public SmartWeakBodyTmpl<kvo::os::Mutex>,
              public LinkParent,
              public ValueContainerBase,
              public EventSender<ArrayChange>
{
public:
    enum TypeConversionMode : int { Strict = 0, Convert = 1, Force = 2 };

    Array();
    ~Array() override;

    // Identity.
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    const kvo::Iid& getIid() const { return m_iid; }

    // Size and storage (no lock).
    unsigned getSize() const { return static_cast<unsigned>(m_elements.size()); }
    void reserve(unsigned count);
    virtual uint32_t getStorableUid() const { return m_storableUid; }
    // Written by the stored object that fills the Array.
    void setStorableUid(uint32_t uid) { m_storableUid = uid; }

    // Lookup. The public forms take the Array's lock.
    void checkIndex(unsigned index, const LogName& function);
    // The element with the identifier, else the element at the index text "[n]".
    ArrayElement* findElement(const std::wstring& key, const LogName* function);
    // Null without function when no element has the identifier.
    ValueType* getValueById(const std::wstring& identifier, const LogName* function) const;
    bool contains(const std::wstring& identifier) const;
    unsigned getIndex(const std::wstring& identifier);
    std::wstring getId(unsigned index);
    bool hasId(unsigned index);
    // The value stays owned by the Array.
    ValueType* getValue(unsigned index);
    ValueType* getValue(const std::wstring& identifier);
    unsigned getElementIndex(const ArrayElement* element);

    // Switches.
    void disableIdentifierCheck() { m_identifierCheck = false; }
    bool isIdentifierCheckEnabled() const { return m_identifierCheck; }
    // False, with the check left off, while two elements share an identifier.
    bool enableIdentifierCheck();
    int getTypeConversionMode() const { return m_typeConversionMode; }
    int setTypeConversionMode(int mode, const kvo::Iid& originator);

    // Changes. None of them locks; every received value is owned from then on.
    // The new index, or -1 after a veto.
    int addElement(ValueType* value, const std::wstring* identifier, const kvo::Iid& originator);
    void insertValue(unsigned index, ValueType* value, const std::wstring* identifier, const kvo::Iid& originator);
    int setValue(unsigned index, ValueType* value, const std::wstring* identifier, const kvo::Iid& originator);
    void setValue(const std::wstring& identifier, ValueType* value, const kvo::Iid& originator);
    int setId(ArrayElement* element, const std::wstring& identifier, const kvo::Iid& originator);
    int setId(unsigned index, const std::wstring& identifier, const kvo::Iid& originator);
    virtual int setId(const std::wstring& identifier, const std::wstring& newIdentifier, const kvo::Iid& originator);
    virtual void remove(const std::wstring& identifier, const kvo::Iid& originator);
    virtual void remove(unsigned index, const kvo::Iid& originator);
    std::unique_ptr<ArrayElement> extractElement(unsigned index, const kvo::Iid& originator);
    // Taken out without notification; a node no longer points back to this Array.
    std::unique_ptr<ArrayElement> takeElement(unsigned index);
    void clear(const kvo::Iid& originator);
    bool swapArrayElements(unsigned index1, unsigned index2, const kvo::Iid& originator);
    int16_t setQuantityId(unsigned index, int16_t quantityId, const kvo::Iid& originator);
    int16_t setQuantityId(const std::wstring& identifier, int16_t quantityId, const kvo::Iid& originator);
    void setFlags(unsigned index, int flags, const kvo::Iid& originator);
    void setUsed(const std::wstring& identifier, bool used, const kvo::Iid& originator);
    // Appends an element built elsewhere: no hook, no check, no notification.
    unsigned appendElement(ArrayElement* element);
    void notifyChildren(unsigned index, Event* notification);
    // Replaces a plain element by a node holding its value and identifier.
    ArrayElementNode* convertToNode(ArrayElement* element);

    // Notifications; none is sent for the none originator.
    void sendChange(int kind, const kvo::Iid& originator);
    void sendElementChange(int kind, ArrayElement* element, const kvo::Iid& originator,
                           const MultiDouble* multiValue = nullptr);
    void sendSwapChange(ArrayElement* element, unsigned firstIndex, const kvo::Iid& originator);
    void sendIdChange(ArrayElement* element, const std::wstring* oldIdentifier, const kvo::Iid& originator);
    void notifyElementNode(int kind, ArrayElement* element, const kvo::Iid& originator,
                           const MultiDouble* multiValue = nullptr);
    void notifyBack(Event* event);
    void onNotifyBack(Event* event) override;

    // The current element.
    virtual bool hasCurrent() const;
    virtual void clearCurrent(const kvo::Iid& originator);
    virtual void setCurrent(const std::wstring& identifier, const kvo::Iid& originator);
    virtual void setCurrent(unsigned index, const kvo::Iid& originator);
    virtual unsigned getIndex() const;
    virtual std::wstring getId() const;

    // The owner: the Array whose element holds this one.
    SmartItem<Array> getOwner() const;
    bool hasOwnId() const;
    unsigned getOwnIndex() const;
    std::wstring getOwnId() const;
    virtual int getOwnerLinkCount(int usage) const;
    virtual int getOwnerLinkCount() const;

    // Links of elements.
    LinkParentBase* getLink(unsigned index);
    LinkParentBase* getLink(const std::wstring& identifier);
    virtual int getLinkCount(const std::wstring& identifier, int usage);
    virtual int getLinkCount(const std::wstring& identifier);
    virtual int getLinkCount(unsigned index, int usage);
    virtual int getLinkCount(unsigned index);

    // Copying and comparison.
    // A copy of the whole subtree below this Array.
    virtual SmartItem<Array> deepCopy(bool relinkExternal, bool acceptOutsideBase);
    // Adds a copy of every element of the source; the index of the last one added.
    int append(const Array& source, bool deep, const kvo::Iid& originator);
    // 0 equal, -21/21 fewer/more elements, -11/11 identifiers, else the value comparison.
    int compare(const Array& other, bool allowMore, bool recursive, int mode) const;

    // Path node and link parent.
    PathNode* resolvePathFrom(const WStringPath& path, unsigned index) override;
    TypeInfo getTypeInfo() const override;

    // Container value: a plain Array is no container.
    bool isContainer() const override;
    void setContainerValue(ValueType* value, const kvo::Iid& originator) override;
    ValueType* getContainerValue() const override;
    int getContainerValueType() const override;
    int getContainerValueLinkCount(int usage) const override;
    bool removeContainerValue(ValueType* value) override;

    // Hooks of derived settings objects; the Array's own do nothing. A before hook refuses a
    // change by throwing the "Veto array change." exception.
    virtual void beginTransaction() {}
    virtual void endTransaction(bool) {}
    virtual void initialise() {}
    virtual void beforeInsert(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) {}
    virtual void afterInsert(unsigned, const kvo::Iid&) {}
    virtual void beforeAdd(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) {}
    virtual void afterAdd(unsigned, const kvo::Iid&) {}
    virtual void beforeSet(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) {}
    virtual void afterSet(unsigned, const kvo::Iid&) {}
    virtual void onLinkAdded(unsigned, const std::wstring*) {}
    virtual void onLinkRemoved(unsigned, const std::wstring*) {}
    virtual void beginClone() {}
    virtual void endClone() {}
    virtual void beginDeepCopy() {}
    virtual void endDeepCopy() {}

protected:
    // The lock that guards the elements; recursive.
    kvo::os::Mutex& getArrayLock() const { return m_arrayLock; }
    ArrayElement* elementAt(unsigned index) const { return m_elements[index].get(); }

private:
    // The elements with an identifier, found by it; equal identifiers keep their order.
    struct IdEntry
    {
        ArrayElement* first;
        std::vector<ArrayElement*> more;
    };
    using IdIndex = std::unordered_map<std::wstring, IdEntry>;

    ArrayElement* firstWithId(const std::wstring& identifier) const;
    void insertId(ArrayElement* element);
    void eraseId(ArrayElement* element);
    void renumber();
    ArrayElement* makeElement(ValueType* value, const std::wstring* identifier, unsigned index);
    void pushElement(std::unique_ptr<ArrayElement> element);
    void insertElementAt(unsigned index, std::unique_ptr<ArrayElement> element);
    void setCurrentElement(ArrayElement* element, const kvo::Iid& originator);
    void deliver(ArrayChange& change);
    bool isSilent(const kvo::Iid& originator) const;
    void sendElementChangeAt(int kind, ArrayElement* element, unsigned index, const kvo::Iid& originator,
                             const MultiDouble* multiValue);
    ArrayElementNode* ownerNode() const;

    kvo::Iid m_iid;
    mutable kvo::os::Mutex m_arrayLock;
    uint32_t m_validIndexCount = 0;
    std::vector<std::unique_ptr<ArrayElement>> m_elements;
    ArrayElement* m_current = nullptr;
    int m_typeConversionMode = Convert;
    uint32_t m_storableUid = 0;
    IdIndex m_elementsById;
    bool m_identifierCheck = true;
};

} // namespace kvo::base
