// kvo/base/versioning/transitiondata.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/versionnumber.h"

#include <cstdint>

namespace kvo::base {

class Array;
class LogSequence;
class WStringPath;

// What a conversion step receives: the stored object it converts and the operations through
// which it may change the read tree. The empty record (default constructor) is what the
// registry passes to the steps of blocked records.
class TransitionData
{
public:
    TransitionData();
    // The record of one stored object, held by its Array, outside a read tree.
    explicit TransitionData(const SmartItem<Array>& array);
    // The list and the log stay the caller's: the record only refers to them while the step runs,
    // so either may live on the caller's stack.
    TransitionData(ArrayDependencyList& list, const SmartItem<Array>& array, unsigned itemId, uint32_t classUid,
                   const VersionNumber& version, LogSequence& log, const TransitionContext& context);
    ~TransitionData();
    TransitionData(const TransitionData&) = delete;
    TransitionData& operator=(const TransitionData&) = delete;

    void setConversionImpossible(bool impossible) { m_conversionImpossible = impossible; }
    bool isConversionImpossible() const { return m_conversionImpossible; }

    // Null for the empty record.
    SmartItem<Array> getArray() const;
    // Null for the empty record.
    LogSequence* getLogSequence() const { return m_log; }
    unsigned getItemId() const { return m_itemId; }
    uint32_t getClassUid() const { return m_classUid; }
    const VersionNumber& getVersion() const { return m_version; }
    const TransitionContext& getContext() const { return m_context; }

    // Operations on the item's tree; paths are relative to the item's Array.
    SmartItem<Array> getArray(const WStringPath& path);
    SmartItem<Array> getCustomizable(const WStringPath& path);
    void shareCustomizable(const WStringPath& from, const WStringPath& to);
    void setArray(const WStringPath& path, const SmartItem<Array>& array);
    void setCustomizable(const WStringPath& path, const SmartItem<Array>& array);
    void setStorable(const WStringPath& path, const SmartItem<Array>& array);
    void removeArray(const WStringPath& path);
    void removeCustomizable(const WStringPath& path);
    void moveArray(const WStringPath& from, const WStringPath& to);
    void moveCustomizable(const WStringPath& from, const WStringPath& to);
    void moveStorable(const WStringPath& from, const WStringPath& to);
    // An Array element becomes a customizable of the class.
    void changeClassUid(uint32_t classUid, const WStringPath& path);
    void changeRootClassUid(uint32_t classUid);

private:
    // The list and the root; the fatal invalid-pointer error for the empty record.
    ArrayDependencyList& list() const;
    Array& root() const;

    ArrayDependencyList* m_list = nullptr;
    SmartItem<Array> m_array;
    unsigned m_itemId = 0;
    uint32_t m_classUid = 0;
    VersionNumber m_version;
    LogSequence* m_log = nullptr;
    bool m_conversionImpossible = true;
    TransitionContext m_context;
};

} // namespace kvo::base
