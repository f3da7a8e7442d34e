// kvo/base/array/array.h
#pragma once

#include "kvo/base/array/arraychange.h"
#include "kvo/base/array/identifierindex.h"
#include "kvo/base/array/linkparent.h"
#include "kvo/base/events/eventsender.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/base/values/valuecontainerbase.h"
#include "kvo/iid.h"
#include "kvo/logmessage.h"
#include "kvo/os/mutex.h"

#include <memory>
#include <string>
#include <vector>

namespace kvo::base {

class ArrayElement;
class ArrayElementNode;
class ArrayElementReference;
class CopyInfo;
class Reference;
class Storable;
class Writer;
class Unit;
class ValueType;

// How a reference to an element is made: its base (null: the root), whether it links at once,
// its usage.
struct ReferenceOptions
{
    PathNode* base = nullptr;
    bool link = false;
    int usage = 0;
};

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
    // The copy of a deep copy: the elements, the identifier check, the mode and the stored uid.
    Array(const Array& source, CopyInfo* info);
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

    // ---- Typed accessors. Getters lock the Array and read under its conversion mode.
    int getType(unsigned index);
    int getType(const std::wstring& identifier);
    TypeInfo getTypeInfo(unsigned index);
    int16_t getQuantityId(unsigned index);
    bool isQuantifiable(unsigned index);
    int getFlags(unsigned index);
    bool isUsed(const std::wstring& identifier);

    bool getBool(unsigned index);
    bool getBool(const std::wstring& identifier);
    bool getBool(const std::wstring& identifier, bool defaultValue);
    char getChar(unsigned index);
    char getChar(const std::wstring& identifier, char defaultValue);
    unsigned char getUChar(unsigned index);
    unsigned char getUChar(const std::wstring& identifier);
    unsigned char getUChar(const std::wstring& identifier, unsigned char defaultValue);
    wchar_t getWChar(unsigned index);
    wchar_t getWChar(const std::wstring& identifier);
    wchar_t getWChar(const std::wstring& identifier, wchar_t defaultValue);
    short getShort(unsigned index);
    short getShort(const std::wstring& identifier);
    short getShort(const std::wstring& identifier, short defaultValue);
    int32_t getLong(unsigned index);
    int32_t getLong(const std::wstring& identifier, int32_t defaultValue);
    uint32_t getULong(unsigned index);
    uint32_t getULong(const std::wstring& identifier, uint32_t defaultValue);
    float getFloat(unsigned index);
    int32_t getInt(unsigned index);
    int32_t getInt(const std::wstring& identifier);
    int32_t getInt(const std::wstring& identifier, int32_t defaultValue);
    uint32_t getUInt(unsigned index);
    uint32_t getUInt(const std::wstring& identifier);
    uint32_t getUInt(const std::wstring& identifier, uint32_t defaultValue);
    double getDouble(unsigned index);
    double getDouble(const std::wstring& identifier);
    double getDouble(const std::wstring& identifier, double defaultValue);
    // The number converted from the default unit of its quantity into the given unit.
    double getDouble(const std::wstring& identifier, const Unit& unit);
    std::string getString(unsigned index);
    std::string getString(const std::wstring& identifier);
    std::wstring getWString(unsigned index);
    std::wstring getWString(const std::wstring& identifier);
    std::wstring getWString(const std::wstring& identifier, const std::wstring& defaultValue);
    // The nested Array itself, not a copy.
    SmartItem<Array> getArray(unsigned index);
    SmartItem<Array> getArray(const std::wstring& identifier);
    SmartItem<Array> getArray(const std::wstring& identifier, Array* defaultValue);
    SmartItem<Storable> getStorable(unsigned index);
    SmartItem<Storable> getStorable(const std::wstring& identifier);
    // The reference held by a reference value (any value outside the strict mode).
    Reference& getReference(unsigned index, const LogName& function);

    // Adders return the new index (-1 after a veto).
    int addValue(ValueType* value, const kvo::Iid& originator);
    int addValue(const std::wstring& identifier, ValueType* value, const kvo::Iid& originator);
    int addNil(const kvo::Iid& originator);
    int addNil(const std::wstring& identifier, const kvo::Iid& originator);
    int addBool(bool value, const kvo::Iid& originator);
    int addBool(const std::wstring& identifier, bool value, const kvo::Iid& originator);
    int addChar(char value, const kvo::Iid& originator);
    int addUChar(unsigned char value, const kvo::Iid& originator);
    int addUChar(const std::wstring& identifier, unsigned char value, const kvo::Iid& originator);
    int addWChar(wchar_t value, const kvo::Iid& originator);
    int addWChar(const std::wstring& identifier, wchar_t value, const kvo::Iid& originator);
    int addShort(short value, const kvo::Iid& originator);
    int addShort(const std::wstring& identifier, short value, const kvo::Iid& originator);
    int addULong(uint32_t value, const kvo::Iid& originator);
    int addULong(const std::wstring& identifier, uint32_t value, const kvo::Iid& originator);
    int addInt(int32_t value, const kvo::Iid& originator);
    int addInt(const std::wstring& identifier, int32_t value, const kvo::Iid& originator);
    int addUInt(uint32_t value, const kvo::Iid& originator);
    int addUInt(const std::wstring& identifier, uint32_t value, const kvo::Iid& originator);
    int addLong(int32_t value, const kvo::Iid& originator);
    int addLong(const std::wstring& identifier, int32_t value, const kvo::Iid& originator);
    int addFloat(float value, const kvo::Iid& originator);
    int addDouble(double value, const kvo::Iid& originator);
    int addDouble(const std::wstring& identifier, double value, const kvo::Iid& originator);
    int addDouble(double value, const Unit& unit, const kvo::Iid& originator);
    int addDouble(const std::wstring& identifier, double value, const Unit& unit, const kvo::Iid& originator);
    int addString(const std::string& value, const kvo::Iid& originator);
    int addString(const std::wstring& identifier, const std::string& value, const kvo::Iid& originator);
    int addWString(const std::wstring& value, const kvo::Iid& originator);
    int addWString(const std::wstring& identifier, const std::wstring& value, const kvo::Iid& originator);
    // The Array is held, not copied.
    int addArray(const SmartItem<Array>& array, const kvo::Iid& originator);
    int addArray(const std::wstring& identifier, const SmartItem<Array>& array, const kvo::Iid& originator);
    int addStorable(const SmartItem<Storable>& storable, const kvo::Iid& originator);
    int addStorable(const std::wstring& identifier, const SmartItem<Storable>& storable, const kvo::Iid& originator);
    // Holds a linked copy of the reference.
    int addReference(const std::wstring& identifier, const Reference& reference, const kvo::Iid& originator);
    void insertArray(unsigned index, const SmartItem<Array>& array, const kvo::Iid& originator);
    void insertArray(unsigned index, const std::wstring& identifier, const SmartItem<Array>& array,
                     const kvo::Iid& originator);
    void insertValue(unsigned index, ValueType* value, const kvo::Iid& originator);
    void insertValue(unsigned index, const std::wstring& identifier, ValueType* value, const kvo::Iid& originator);

    // Setters replace the element's value by a new one of the named type.
    void setNil(unsigned index, const kvo::Iid& originator);
    void setChar(unsigned index, char value, const kvo::Iid& originator);
    void setUChar(unsigned index, unsigned char value, const kvo::Iid& originator);
    void setUChar(unsigned index, unsigned char value, const Unit& unit, const kvo::Iid& originator);
    void setWChar(unsigned index, wchar_t value, const kvo::Iid& originator);
    void setShort(unsigned index, short value, const kvo::Iid& originator);
    void setShort(unsigned index, short value, const Unit& unit, const kvo::Iid& originator);
    void setULong(unsigned index, uint32_t value, const kvo::Iid& originator);
    void setULong(unsigned index, uint32_t value, const Unit& unit, const kvo::Iid& originator);
    void setInt(unsigned index, int32_t value, const kvo::Iid& originator);
    void setInt(unsigned index, int32_t value, const Unit& unit, const kvo::Iid& originator);
    void setUInt(unsigned index, uint32_t value, const kvo::Iid& originator);
    void setUInt(unsigned index, uint32_t value, const Unit& unit, const kvo::Iid& originator);
    void setLong(unsigned index, int32_t value, const kvo::Iid& originator);
    void setLong(unsigned index, int32_t value, const Unit& unit, const kvo::Iid& originator);
    void setDouble(unsigned index, double value, const kvo::Iid& originator);
    void setDouble(unsigned index, double value, const Unit& unit, const kvo::Iid& originator);
    void setString(unsigned index, const std::string& value, const kvo::Iid& originator);
    void setWString(unsigned index, const std::wstring& value, const kvo::Iid& originator);
    void setArray(unsigned index, const SmartItem<Array>& array, const kvo::Iid& originator);
    void setStorable(unsigned index, const SmartItem<Storable>& storable, const kvo::Iid& originator);
    void setReference(unsigned index, const Reference& reference, const kvo::Iid& originator);
    void setStorable(const std::wstring& identifier, const SmartItem<Storable>& storable, const kvo::Iid& originator);
    void setBool(const std::wstring& identifier, bool value, const kvo::Iid& originator);
    void setInt(const std::wstring& identifier, int32_t value, const kvo::Iid& originator);
    void setUInt(const std::wstring& identifier, uint32_t value, const kvo::Iid& originator);
    void setDouble(const std::wstring& identifier, double value, const kvo::Iid& originator);
    void setWString(const std::wstring& identifier, const std::wstring& value, const kvo::Iid& originator);
    void setArray(const std::wstring& identifier, const SmartItem<Array>& array, const kvo::Iid& originator);

    // An element's type changed through the value factory (forced in the Force mode).
    int setType(unsigned index, int type, const kvo::Iid& originator);

    // Elements that stand for the single value of a container Array.
    bool isContainerElementValue(unsigned index);
    ValueType* getContainerElementValue(unsigned index);
    int getElementOrContainerValueType(unsigned index);
    void setContainerElementValue(unsigned index, ValueType* value, const kvo::Iid& originator);
    bool removeContainerElementValue(unsigned index, ValueType* value);
    int getElementValueLinkCount(unsigned index, int usage);

    // References, holders and problems.
    std::unique_ptr<ArrayElementReference> getReferenceTo(unsigned index, const ReferenceOptions& options);
    // The Array holding the element at the path.
    virtual SmartItem<Array> getHolder(const WStringPath& path);
    virtual SmartItem<Array> getHolderUnlocked(const WStringPath& path);
    // Adds an Int (171 dangling reference, 1 Nil) under each problem's path to the result.
    virtual void collectProblems(bool recurse, bool references, bool nil, Array& result);
    void removeOwnerLinks();
    void removeAllLinks(bool recursive);

    // Text dump.
    virtual void dump(Writer& writer);
    void dump(Writer& writer, int depth, bool refreshIndices, unsigned first, unsigned last, bool verbose);

    // Copying and comparison.
    // A copy of the whole subtree below this Array; references inside it point inside the copy.
    virtual SmartItem<Array> deepCopy(bool relinkExternal, bool acceptOutsideBase);
    virtual SmartItem<Array> clone(CopyInfo* info);
    virtual SmartItem<Array> makeNew(CopyInfo* info);
    // Elements counted as changed; missing identifiers added, obsolete ones removed on request.
    virtual int update(Array& updates, bool addMissing, bool removeObsolete, bool ignoreUnmatched,
                       const kvo::Iid& originator);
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
    int updateElement(ArrayElement* target, const ArrayElement& update, bool addMissing, bool removeObsolete,
                      bool ignoreUnmatched, const kvo::Iid& originator);
    int updateArrayValue(Array& target, const ArrayElement& update, bool addMissing, bool removeObsolete,
                         bool ignoreUnmatched, const kvo::Iid& originator);
    int changeElementType(ArrayElement* element, int type, const kvo::Iid& originator);
    // The value of the element, checked, under the lock held by the caller.
    ValueType* valueAt(unsigned index, const LogName& function);
    // A container Array held by the element, or null.
    SmartItem<Array> containerOf(unsigned index);

    kvo::Iid m_iid;
    mutable kvo::os::Mutex m_arrayLock;
    uint32_t m_validIndexCount = 0;
    std::vector<std::unique_ptr<ArrayElement>> m_elements;
    ArrayElement* m_current = nullptr;
    int m_typeConversionMode = Convert;
    uint32_t m_storableUid = 0;
    IdentifierIndex m_elementsById;
    bool m_identifierCheck = true;
};

} // namespace kvo::base
