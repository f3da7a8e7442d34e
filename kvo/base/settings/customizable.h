// kvo/base/settings/customizable.h
#pragma once

#include <memory>
#include <string>

#include "kvo/autopointer.h"
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/settings/customizablechangesender.h"
#include "kvo/base/settings/deferrednotificationlist.h"
#include "kvo/base/settings/lockable.h"

namespace kvo::base {

class ArrayElementReference;
class CopyInfo;
class DisplayName;
class DisplayPath;
class Parameter;
class ParameterOptions;
class ParameterSet;
class SummaryFormat;
class TypeInfo;
class Writer;

// The settings object: an Array with its own reader/writer lock that announces its changes as
// CustomizableChange events after the write is over, to its owners first, then to its own
// listeners.
class Customizable : public Array, public Modifiable
{
public:
    enum Operation : int { NoOperation = 0, TransactionOperation = 1, CloneOperation = 2, DeepCopyOperation = 3,
                           InitialisationOperation = 4 };

    Customizable();
    Customizable(const Customizable& source, CopyInfo* info);
    ~Customizable() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    uint32_t getStorableUid() const override { return getUid(); }

    // The listeners of this object's changes.
    CustomizableChangeSender& getChangeSender() { return m_changeSender; }
    int getOperation() const { return m_operation; }

    // Copying: the source is write-locked for the copy; the copies announce what they raise
    // once the copy is complete.
    SmartItem<Array> deepCopy(bool relinkExternal, bool acceptOutsideBase) override;
    SmartItem<Array> clone(CopyInfo* info) override;
    SmartItem<Array> makeNew(CopyInfo* info) override;
    int update(Array& updates, bool addMissing, bool removeObsolete, bool ignoreUnmatched,
               const kvo::Iid& originator) override;

    // A transaction holds the write lock from begin to end on one thread; what it raises is
    // delivered after endTransaction has unlocked.
    void beginTransaction() override;
    void endTransaction(bool commit) override;
    // Called once on an object rebuilt from storage: switches it active.
    void initialise() override;

    void afterInsert(unsigned index, const kvo::Iid& originator) override { onElementChanged(index, originator); }
    void afterAdd(unsigned index, const kvo::Iid& originator) override { onElementChanged(index, originator); }
    void afterSet(unsigned index, const kvo::Iid& originator) override { onElementChanged(index, originator); }
    void beginClone() override;
    void endClone() override;
    void beginDeepCopy() override;
    void endDeepCopy() override;

    // A child's change arrives: queued under this object's write guard and passed on after it.
    void onNotifyBack(Event* event) override;

    // Copy and paste of the parameter editors.
    SmartItem<Array> makeCopy();
    bool pasteFrom(Array& source, int context);
    bool isPasteAllowed(const Array& source, int context) const;
    // Whether the reference may be pasted into the element at the index.
    bool isPasteAllowed(unsigned index, const Reference& reference) const;
    std::wstring getDefaultElementName() const { return getDefaultElementName_L(); }

    // Under a read guard: the text dump of the elements.
    void fill(Writer& writer);
    // Whether this object is the value of an element of an owning Array.
    bool hasOwnerElement();
    // The owner, taken under this object's write guard.
    SmartItem<Array> getOwnerLocked();
    // The references in this object and below it that are not linked, counted for the usages
    // whose flag is set; the flags are given for the usages 1, 4, 5, 2, 3 in this order.
    int countUnlinkedReferences(bool usage1, bool usage4, bool usage5, bool usage2, bool usage3);

    // A reference to this object's element in its owner; "Customizable must have owner." without one.
    std::unique_ptr<ArrayElementReference> getReferenceToThis(const ReferenceOptions& options);
    // The same, after checking that this object has the given type info ("Unmatching types.").
    std::unique_ptr<ArrayElementReference> referTo(const TypeInfo& typeInfo, const ReferenceOptions& options);

    // ---- With the write lock held.
    // Nothing for the none originator; otherwise a change of this object is queued.
    void notifyChange(const kvo::Iid& originator, const std::wstring* identifier, int kind, bool notifyOwner);
    void postChange(const SmartItem<CustomizableChange>& change, bool notifyOwner);
    // Sends at once, without deferral.
    void sendChangeNow(const kvo::Iid& originator, int kind);
    void setBoolAndNotify(const std::wstring& identifier, bool value, const kvo::Iid& originator);
    void setIntAndNotify(const std::wstring& identifier, int32_t value, const kvo::Iid& originator);
    void setUIntAndNotify(const std::wstring& identifier, uint32_t value, const kvo::Iid& originator);
    // A Double in the default unit of the quantity.
    int addDouble(const std::wstring& identifier, int16_t quantityId, double value, const kvo::Iid& originator);
    int addLength(const std::wstring& identifier, double value, const kvo::Iid& originator);
    int addPositiveLength(const std::wstring& identifier, double value, const kvo::Iid& originator);
    using Array::addDouble;

    // ---- Under a read guard.
    // This object's type information when it has an owner, else an empty list.
    TypeInfoList getTypeInfoList() const;
    DisplayName getDisplayName() const;
    // Leaves an empty display name out of the path.
    void determineDisplayPath(DisplayPath& path, const PathNode* base) override;
    // The index of this object's element in its owner.
    unsigned getOwnIndex() const;
    // The one-line summary of this object's values; empty when it has none.
    SmartItem<SummaryFormat> getSummaryFormat() const;
    // Adds the parameters that describe this object's elements to the set.
    void fillParameterSet(const ParameterOptions& options, ParameterSet& set, const kvo::Iid& originator) const;
    // The parameter that shows this object as the value of an element.
    SmartItem<Parameter> createParameter(const std::wstring& identifier, const std::wstring& name,
                                         const ParameterOptions& options, const std::wstring& description,
                                         const std::wstring& help, const std::wstring& owner,
                                         int transferableDataBehavior) const;

protected:
    // To the owners (through the notify-back path) when asked, then to the own listeners.
    virtual void sendChange(const SmartItem<CustomizableChange>& change, bool notifyOwner);
    virtual void onBeginClone() {}
    // Every concrete class makes an object of its own class here.
    virtual SmartItem<Customizable> createCopy(CopyInfo* info);
    virtual void onEndClone() {}
    virtual void onBeginDeepCopy() {}
    virtual void onEndDeepCopy() {}
    virtual std::wstring getDefaultElementName_L() const { return std::wstring(); }
    virtual void onBeginTransaction() {}
    virtual void onEndTransaction(bool) {}
    virtual void onInitialize() {}
    virtual void determineDisplayPath_L(DisplayPath& path, const PathNode* base);
    // Elements override it with their name.
    virtual DisplayName getDisplayName_L() const;
    virtual TypeInfoList getTypeInfoList_L() const;
    // No summary unless a settings class gives one.
    virtual SmartItem<SummaryFormat> getSummaryFormat_L() const;
    // Describes nothing unless a settings class adds its parameters.
    virtual void fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                                    const kvo::Iid& originator) const;
    virtual SmartItem<Parameter> createParameter_L(const std::wstring& identifier, const std::wstring& name,
                                                   const ParameterOptions& options, const std::wstring& description,
                                                   const std::wstring& help, const std::wstring& owner,
                                                   int transferableDataBehavior) const;

    // For code that already holds the lock.
    SmartItem<Array> getOwnerUnlocked() const { return getOwner(); }
    unsigned getOwnIndexUnlocked() const { return Array::getOwnIndex(); }
    std::wstring getOwnIdUnlocked() const { return Array::getOwnId(); }
    virtual SmartItem<Array> makeCopy_L() { return {}; }
    virtual bool pasteFrom_L(Array&, int) { return false; }
    virtual bool isPasteAllowed_L(const Array&, int) const { return true; }
    virtual bool isPasteAllowed_L(unsigned, const Reference&) const { return true; }
    virtual void onNotifyBack_L(Event* event);
    virtual void fill_L(Writer& writer) { Array::dump(writer); }
    virtual std::unique_ptr<ArrayElementReference> getReferenceToThis_L(const ReferenceOptions& options);
    virtual std::unique_ptr<ArrayElementReference> referTo_W(const TypeInfo& typeInfo, const ReferenceOptions& options);

private:
    // The sender whose send is reachable from here.
    class ChangeSender : public CustomizableChangeSender
    {
    public:
        using EventSender<CustomizableChange>::send;
    };

    void onElementChanged(unsigned index, const kvo::Iid& originator);
    // The deferred forms of sendChange and of the Array's own relaying.
    void deliverChange(SmartItem<CustomizableChange> change, bool notifyOwner);
    void relayEvent(SmartItem<Event> event);

    ChangeSender m_changeSender;
    int m_operation = NoOperation;
    kvo::AutoPointer<DeferredNotificationList> m_ownList;
    bool m_deepCopy = false;
};

} // namespace kvo::base
