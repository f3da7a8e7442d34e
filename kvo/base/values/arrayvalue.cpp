// kvo/base/values/arrayvalue.cpp
#include "kvo/base/values/arrayvalue.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/cast.h"
#include "kvo/exception.h"

#include <vector>

namespace kvo::base {

namespace {

// The Arrays that releases inside a release hand over on this thread, so that a deep tree is
// released one level after the other and never one inside the other.
std::vector<SmartItem<Array>>*& pendingReleases()
{
    // Null while no release runs on this thread; otherwise it points to the local queue of the
    // outermost ~ArrayValue. The reference returned lets the destructor both test and set it.
    thread_local std::vector<SmartItem<Array>>* pending = nullptr;
    return pending;
}

// The Array a conversion of an element takes its value from: a chain of nested one-element
// Arrays is walked, not recursed into, as far as the Arrays' modes let a conversion pass an
// Array on (every mode but Strict for texts, Force for numbers).
class ChainWalk
{
public:
    ChainWalk(const SmartItem<Array>& start, int passingMode) : m_current(start), m_passingMode(passingMode) {}

    // The next Array of the chain, or false where the chain ends.
    bool next()
    {
        Array& array = *m_current;
        // The size is tested first because an empty Array has no element 0 to ask for its type.
        // Further elements do not stop the walk; just the first one is followed.
        if (array.getSize() == 0 || array.getType(0u) != ValueTypeCode::Array)
            return false;
        const int mode = array.getTypeConversionMode();
        // A Strict Array ends every walk. An Array in Convert mode passes a text conversion on but
        // ends a forced number conversion.
        if (mode == Array::Strict || (m_passingMode == Array::Force && mode != Array::Force))
            return false;
        m_current = array.getArray(0u);
        // Arrays in a ring would be walked for ever: Brent's check finds the ring.
        if (m_current.get() == m_mark.get())
            throw makeException(msg::DataNestedTooDeeply, {m_steps}, KVO_HERE(FNC_toWString, CLS_ArrayValue));
        // The mark moves to the current Array at steps 1, 2, 4, 8 and so on, so it ends up inside
        // a ring and stays there long enough for a full round. In a ring of three Arrays the mark
        // set at step 4 is met again at step 7. No list of visited Arrays is needed.
        if (++m_steps == m_period) {
            m_mark = m_current;
            m_period *= 2;
        }
        return true;
    }
    Array& array() const { return *m_current; }

private:
    SmartItem<Array> m_current;
    SmartItem<Array> m_mark;
    int m_passingMode;
    uint32_t m_steps = 0;
    uint32_t m_period = 1;
};

} // namespace

ArrayValue::ArrayValue()
    : m_array(new Array)
{
}

ArrayValue::ArrayValue(const SmartItem<Array>& array, int flags)
    : ValueType(flags)
    , m_array(array)
{
}

ArrayValue::~ArrayValue()
{
    // With a queue present, this value is being destroyed inside another release: it hands its
    // Array over and returns, so the stack does not grow with the depth of the tree.
    std::vector<SmartItem<Array>>*& pending = pendingReleases();
    if (pending) {
        pending->push_back(std::move(m_array));
        return;
    }
    std::vector<SmartItem<Array>> queue;
    // Must be set before m_array is released, since that release may already destroy nested
    // ArrayValues.
    pending = &queue;
    m_array = nullptr;  // the Arrays inside hand theirs over instead of releasing them
    while (!queue.empty()) {
        // The item is moved out and popped before it is released, because the release can push to
        // the queue and so reallocate its storage.
        SmartItem<Array> next = std::move(queue.back());
        queue.pop_back();
        next = nullptr;
    }
    // The queue is a local variable; a pointer left behind would lead the next release on this
    // thread to a dead vector.
    pending = nullptr;
}

// Works on the Array itself rather than on a fresh one, so every holder of the same Array sees the
// old elements go and the new one arrive. The method can be const because m_array keeps pointing
// to the same object.
Array& ArrayValue::cleared() const
{
    // The null identifier is also what the callers pass for the new element; the identifier check
    // is switched off before they add it.
    m_array->clear(kvo::Iid::null());
    m_array->disableIdentifierCheck();
    return *m_array;
}

void ArrayValue::fromString(const char* text, bool)
{
    cleared().addString(text, kvo::Iid::null());
}

void ArrayValue::fromWString(const wchar_t* text, bool)
{
    cleared().addWString(text, kvo::Iid::null());
}

// Defines toX and fromX for one type. Without force, the Array must hold exactly one element of
// exactly this type, or the conversion throws. With force, the chain is walked to its end, an
// empty Array there gives the default, and otherwise element 0 is read by the getter of the type.
// fromX ignores its force argument and replaces the whole content with one element.
#define KVO_ARRAY_VALUE_CONVERSIONS(X, CType, code, defaultValue)                                  \
    CType ArrayValue::to##X(bool force) const                                                      \
    {                                                                                              \
        Array& array = *m_array;                                                                   \
        if (!force) {                                                                              \
            if (array.getSize() != 1 || array.getType(0u) != code)                                \
                throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_to##X, CLS_ArrayValue));  \
            return array.get##X(0u);                                                               \
        }                                                                                          \
        ChainWalk chain(m_array, Array::Force);                                                    \
        while (chain.next()) {                                                                     \
        }                                                                                          \
        if (chain.array().getSize() == 0)                                                          \
            return defaultValue;                                                                   \
        return chain.array().get##X(0u);                                                          \
    }                                                                                              \
    void ArrayValue::from##X(CType value, bool)                                                    \
    {                                                                                              \
        cleared().add##X(value, kvo::Iid::null());                                                 \
    }

// Int and Long share a C++ type, as do ULong and UInt, but each is checked against its own type
// code. An empty Array forced to a character gives a space, not a zero character.
KVO_ARRAY_VALUE_CONVERSIONS(Bool, bool, ValueTypeCode::Bool, false)
KVO_ARRAY_VALUE_CONVERSIONS(Char, char, ValueTypeCode::Char, ' ')
KVO_ARRAY_VALUE_CONVERSIONS(UChar, unsigned char, ValueTypeCode::UChar, 0)
KVO_ARRAY_VALUE_CONVERSIONS(WChar, wchar_t, ValueTypeCode::WChar, L' ')
KVO_ARRAY_VALUE_CONVERSIONS(Short, short, ValueTypeCode::Short, 0)
KVO_ARRAY_VALUE_CONVERSIONS(ULong, uint32_t, ValueTypeCode::ULong, 0)
KVO_ARRAY_VALUE_CONVERSIONS(Int, int32_t, ValueTypeCode::Int, 0)
KVO_ARRAY_VALUE_CONVERSIONS(UInt, uint32_t, ValueTypeCode::UInt, 0)
KVO_ARRAY_VALUE_CONVERSIONS(Long, int32_t, ValueTypeCode::Long, 0)
KVO_ARRAY_VALUE_CONVERSIONS(Double, double, ValueTypeCode::Double, 0.0)
KVO_ARRAY_VALUE_CONVERSIONS(Float, float, ValueTypeCode::Float, 0.0f)

#undef KVO_ARRAY_VALUE_CONVERSIONS

int ArrayValue::getType() const
{
    return ValueTypeCode::Array;
}

std::string ArrayValue::toString() const
{
    // Texts have no unforced form: an Array holding "a" and "b" gives "a" where an unforced number
    // conversion would throw.
    ChainWalk chain(m_array, Array::Convert);
    while (chain.next()) {
    }
    if (chain.array().getSize() == 0)
        return std::string();
    // If a mode ended the walk early, element 0 is itself an Array here, and the last Array's own
    // getter decides the outcome.
    return chain.array().getString(0u);
}

std::wstring ArrayValue::toWString() const
{
    ChainWalk chain(m_array, Array::Convert);
    while (chain.next()) {
    }
    if (chain.array().getSize() == 0)
        return std::wstring();
    return chain.array().getWString(0u);
}

SmartItem<Array> ArrayValue::toArray(bool) const
{
    return m_array;
}

void ArrayValue::fromArray(const Array& array, bool)
{
    if (m_array.get() == &array)
        return;
    // The caller's Array is referred to, not copied, so a later fromX on this value alters that
    // Array. The const has to be cast away because m_array refers to a modifiable one.
    m_array = const_cast<Array*>(&array);
}

uint32_t ArrayValue::getStorableUid() const
{
    return m_array->getStorableUid();
}

bool ArrayValue::needsArrayElementNode() const
{
    return true;
}

bool ArrayValue::setBackwardPointer(PathNode* holder)
{
    // The back pointer belongs to the Array, so values that share an Array share it too. The
    // result tells whether it changed.
    if (m_array->get() == holder)
        return false;
    m_array->set(holder);
    return true;
}

bool ArrayValue::replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder)
{
    if (newHolder == expectedHolder)
        return false;
    // Replaces the holder just when the expected one is still set, so a holder entered in the
    // meantime is not overwritten.
    if (m_array->get() != expectedHolder)
        return false;
    m_array->set(newHolder);
    return true;
}

PathNode* ArrayValue::getPathNode(const WStringPath& path, unsigned index) const
{
    return m_array->resolvePathFrom(path, index);
}

ValueType* ArrayValue::newValueType() const
{
    return cloneDeep(true, nullptr);
}

ValueType* ArrayValue::cloneShallow() const
{
    // Both values refer to one Array afterwards: an assignment through either shows in the other.
    // The flags are carried over.
    return new ArrayValue(m_array, getFlags());
}

ValueType* ArrayValue::cloneDeep(bool flag, CopyInfo* context) const
{
    // Of the context just its presence is passed on, not the object. The result is a new object
    // that the caller takes over.
    return new ArrayValue(m_array->deepCopy(flag, context != nullptr), getFlags());
}

ValueType* ArrayValue::newDerivedValueType() const
{
    // Starts with an empty Array and does not take over this value's flags.
    return new ArrayValue;
}

int ArrayValue::compare(const ValueType& other) const
{
    // The other value must be an ArrayValue too; the contents are then compared by the Arrays
    // themselves.
    const auto& otherValue = Cast::dynamicReferenceCast<const ArrayValue>(other);
    return m_array->compare(*otherValue.m_array, false, true, 3);
}

} // namespace kvo::base
