// kvo/cloneable.h
#pragma once

#include "kvo/identifiable.h"

namespace kvo {

// An identifiable object that copies itself. clone() checks that the copy has the
// same class uid and the same dynamic type, so a subclass that forgot its own
// createClone is caught instead of silently sliced.
class Cloneable : public Identifiable
{
public:
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // A new heap object of the same dynamic type, owned by the caller.
    virtual Cloneable* createClone() const = 0;

    // The verified copy, owned by the caller; a wrong copy is deleted and
    // "Clone function is not implemented correctly." is thrown.
    Cloneable* clone() const;
};

} // namespace kvo
