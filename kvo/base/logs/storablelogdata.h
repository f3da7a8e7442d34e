// kvo/base/logs/storablelogdata.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/arraysupport.h"
#include "kvo/logdata.h"

namespace kvo::base {

class Array;

// Data attached to a log item that can be stored as an Array and read back.
class StorableLogData : public LogDataBase, public ArraySupport
{
public:
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    StorableLogData* createClone() const override = 0;

    // Filled and stamped with the object's class uid.
    SmartItem<Array> toArray() override;
    // The text dump of the stored form, never translated.
    std::wstring getText() const override;
};

// Attached data that is an Array.
class LogDataArray : public StorableLogData
{
public:
    // A new empty Array.
    LogDataArray();
    // Shares the Array.
    explicit LogDataArray(const SmartItem<Array>& array);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Shares the same Array.
    LogDataArray* createClone() const override;

    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    SmartItem<Array> getArray() const { return m_array; }

private:
    SmartItem<Array> m_array;
};

} // namespace kvo::base
