// kvo/base/array/referencevalue.cpp
#include "kvo/base/array/referencevalue.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

namespace {

// Lets a reference act as a value in two ways, chosen by isElementReference. Through an element
// reference, conversions in both directions go to the value of the referenced element, which
// element() resolves anew on each call; for other references only the text conversions work, and
// they read or set the path. The value owns its reference, so copying a value clones the reference
// too, either as it is or unlinked.
Reference* linkedCopy(const Reference& reference)
{
    std::unique_ptr<kvo::Cloneable> copy(reference.clone());
    Reference* result = Cast::dynamicPointerCast<Reference>(copy.get());
    copy.release();
    return result;
}

Reference* asReference(ReferenceBase* reference)
{
    std::unique_ptr<ReferenceBase> owned(reference);
    Reference* result = Cast::dynamicPointerCast<Reference>(owned.get());
    owned.release();
    return result;
}

bool isElementReference(const Reference& reference)
{
    return reference.isSubclassOf(Uid::ArrayElementReference);
}

} // namespace

ReferenceValue::ReferenceValue()
    : m_reference(new Reference(nullptr, 1))
{
}

ReferenceValue::ReferenceValue(const Reference& reference)
    : m_reference(linkedCopy(reference))
{
}

// Flags are carried over in both cases. The type of the second argument picks the constructor:
// true makes a clone here, while the integer 1 would make an unlinked copy with usage 1.
ReferenceValue::ReferenceValue(const ReferenceValue& other, bool linked)
    : ValueType(other.getFlags())
    , m_reference(linked ? linkedCopy(*other.m_reference) : asReference(other.m_reference->cloneUnlinked()))
{
}

ReferenceValue::ReferenceValue(const ReferenceValue& other, int usage)
    : ValueType(other.getFlags())
    , m_reference(asReference(other.m_reference->cloneUnlinked(usage)))
{
}

ReferenceValue::~ReferenceValue() = default;

ValueType& ReferenceValue::element(const LogName& function) const
{
    // The check has to come first, because the static_cast below does not verify the type itself.
    // This is also what makes numeric and array conversions throw for a plain reference.
    if (!isElementReference(*m_reference))
        throw makeException(msg::InvalidReferenceType, {}, KVO_HERE(function, CLS_ReferenceValue));
    return *static_cast<ArrayElementReference&>(*m_reference).resolveValue();
}

// The text must be non-null and end with a zero character. For a plain reference force has no
// effect, and the text replaces the whole path: "a.b" gives the components a and b.
void ReferenceValue::fromString(const char* text, bool force)
{
    if (isElementReference(*m_reference)) {
        element(FNC_fromString).fromString(text, force);
        return;
    }
    std::wstring wide;
    // Each byte becomes one wide character. Going through unsigned char keeps bytes above 127
    // positive: 0xE4 becomes 0x00E4 and is not sign-extended where char is signed.
    for (const char* c = text; *c; ++c)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    m_reference->setPath(WStringPath(wide, WStringPath::getDefaultSeparator()));
}

void ReferenceValue::fromWString(const wchar_t* text, bool force)
{
    if (isElementReference(*m_reference)) {
        element(FNC_fromWString).fromWString(text, force);
        return;
    }
    m_reference->setPath(WStringPath(text, WStringPath::getDefaultSeparator()));
}

// Defines one toX and fromX pair that forwards to the same conversion of the referenced element.
// The FNC_ name passed to element() puts the called conversion into the error for a reference of
// the wrong kind.
#define KVO_REFERENCE_CONVERSIONS(X, CType)                                  \
    CType ReferenceValue::to##X(bool force) const                            \
    {                                                                        \
        return element(FNC_to##X).to##X(force);                              \
    }                                                                        \
    void ReferenceValue::from##X(CType value, bool force)                    \
    {                                                                        \
        element(FNC_from##X).from##X(value, force);                          \
    }

// Long and ULong use 32-bit types here, whatever size the platform gives long, and must match the
// declarations in the class.
KVO_REFERENCE_CONVERSIONS(Bool, bool)
KVO_REFERENCE_CONVERSIONS(Char, char)
KVO_REFERENCE_CONVERSIONS(UChar, unsigned char)
KVO_REFERENCE_CONVERSIONS(WChar, wchar_t)
KVO_REFERENCE_CONVERSIONS(Short, short)
KVO_REFERENCE_CONVERSIONS(ULong, uint32_t)
KVO_REFERENCE_CONVERSIONS(Int, int32_t)
KVO_REFERENCE_CONVERSIONS(UInt, uint32_t)
KVO_REFERENCE_CONVERSIONS(Long, int32_t)
KVO_REFERENCE_CONVERSIONS(Double, double)
KVO_REFERENCE_CONVERSIONS(Float, float)

#undef KVO_REFERENCE_CONVERSIONS

std::string ReferenceValue::toString() const
{
    if (isElementReference(*m_reference))
        return element(FNC_toString).toString();
    return StringConverter::wstringToSingleByteString(m_reference->getPath().toWString());
}

std::wstring ReferenceValue::toWString() const
{
    if (isElementReference(*m_reference))
        return element(FNC_toWString).toWString();
    return m_reference->getPath().toWString();
}

// Arrays have no path form, so unlike toWString this has no fallback for a plain reference and
// throws through element().
SmartItem<Array> ReferenceValue::toArray(bool force) const
{
    return element(FNC_toArray).toArray(force);
}

void ReferenceValue::fromArray(const Array& array, bool force)
{
    element(FNC_fromArray).fromArray(array, force);
}

Reference& ReferenceValue::getReference() const
{
    return *m_reference;
}

int16_t ReferenceValue::getQuantityId() const
{
    // Type information is asked for only where the reference supports it; otherwise the quantity
    // is 0.
    return m_reference->supportsTypeInfo() ? m_reference->getTypeInfo().getQuantityId() : 0;
}

bool ReferenceValue::isQuantifiable() const
{
    return m_reference->supportsTypeInfo();
}

// Moves the reference to newHolder only if it still points to expectedHolder, so a reference that
// belongs to another holder stays untouched. True means that the pointer really changed; equal
// arguments give false.
bool ReferenceValue::replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder)
{
    if (newHolder == expectedHolder || m_reference->get() != expectedHolder)
        return false;
    m_reference->set(newHolder);
    return true;
}

// Sets the holder whatever the old one was, unlike replaceBackwardPointer. False means that it was
// already this one.
bool ReferenceValue::setBackwardPointer(PathNode* holder)
{
    if (m_reference->get() == holder)
        return false;
    m_reference->set(holder);
    return true;
}

ValueType* ReferenceValue::newValueType() const
{
    // The bool selects the constructor that clones the reference as it is, flags included.
    return new ReferenceValue(*this, true);
}

int ReferenceValue::compare(const ValueType&) const
{
    throw makeException(msg::FunctionNotImplemented, {}, KVO_HERE(FNC_compare, CLS_ReferenceValue));
}

ValueType* ReferenceValue::dereference() const
{
    LinkParentBase* target = m_reference->getItemNoThrow();
    // A failed link is reported as null, where element() is the way for callers that need a value.
    if (!target)
        return nullptr;
    return Cast::dynamicPointerCast<ArrayElementNode>(target)->getValue();
}

} // namespace kvo::base
