// kvo/cloneable.cpp
#include "kvo/cloneable.h"

#include <typeinfo>

#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/uid.h"

namespace kvo {

// Gives the root identity of cloneable objects and the checked copy: clone() lets the subclass
// make the object through createClone() and hands it out only if uid and dynamic type match its
// own.
uint32_t Cloneable::getUid() const { return Uid::Cloneable; }

// The chain of uid checks ends here; no base class is asked.
bool Cloneable::isSubclassOf(uint32_t uid) const { return uid == Uid::Cloneable; }

std::wstring Cloneable::getClassName() const { return L"Cloneable"; }

Cloneable* Cloneable::clone() const
{
    Cloneable* copy = createClone();
    // The type comparison also catches a subclass that overrides neither createClone nor getUid,
    // where the uids would still be equal.
    if (copy && copy->getUid() == getUid() && typeid(*copy) == typeid(*this))
        return copy;
    // Also reached with a null copy, for which delete does nothing.
    delete copy;
    throw makeException(msg::CloneFunctionIsNotImplementedCorrectly, {}, KVO_HERE(FNC_clone, CLS_Cloneable));
}

} // namespace kvo
