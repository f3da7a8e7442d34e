// kvo/base/storage/storable.cpp
#include "kvo/base/storage/storable.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"

#include <typeinfo>

namespace kvo::base {

// Subclasses with comparable content override this; results keep to -2, 0 and 2.
int Storable::compare(const Storable& other) const
{
    if (this == &other)
        return 0;
    // Address order holds only while both objects live, so it must not be stored.
    return this < &other ? -2 : 2;
}

uint32_t Storable::getUid() const
{
    return Uid::Storable;
}

bool Storable::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Storable;
}

std::wstring Storable::getClassName() const
{
    return L"Storable";
}

SmartItem<Array> Storable::toArray()
{
    SmartItem<Array> array = ArraySupport::toArray();
    // getUid is virtual, so the most derived class's uid is recorded.
    array->setStorableUid(getUid());
    return array;
}

SmartItem<Storable> Storable::clone() const
{
    SmartItem<Storable> copy = createClone();
    // The typeid test also catches a subclass that inherited both createClone and getUid.
    if (!copy || copy->getUid() != getUid() || typeid(*copy) != typeid(*this))
        throw makeException(msg::CloneFunctionIsNotImplementedCorrectly, {}, KVO_HERE(FNC_clone, CLS_Storable));
    return copy;
}

} // namespace kvo::base
