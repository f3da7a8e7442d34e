// kvo/base/storage/storable.h
#pragma once

#include "kvo/base/smartweakbody.h"
#include "kvo/base/storage/arraysupport.h"
#include "kvo/identifiable.h"

namespace kvo::base {

// An object that writes itself into an Array and is rebuilt from one by class uid.
class Storable : public SmartWeakBodyTmpl<kvo::os::Mutex>, public kvo::Identifiable, public ArraySupport
{
public:
    // 0 for the same object; the plain class orders different objects by address (-2 or 2).
    virtual int compare(const Storable& other) const;
    virtual SmartItem<Storable> createClone() const = 0;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Also records the object's class uid in the Array.
    SmartItem<Array> toArray() override;
    // createClone, checked to give an object of this class.
    SmartItem<Storable> clone() const;
};

} // namespace kvo::base
