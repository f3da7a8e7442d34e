// kvo/base/array/arrayiterator.cpp
#include "kvo/base/array/arrayiterator.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"

namespace kvo::base {

// Finishes by placing the iterator on the first element that passes the filter; a filter of 0 lets
// every type through. While this constructor runs, advance resolves to the flat version below, so
// a subclass with its own advance has to use the protected constructor.
ArrayIterator::ArrayIterator(Array& array, int typeFilter)
    : m_typeFilter(typeFilter)
{
    setArray(array);
}

ArrayIterator::ArrayIterator(Array& array)
    : ArrayIterator(array, 0)
{
}

ArrayIterator::~ArrayIterator() = default;

void ArrayIterator::setArray(Array& array)
{
    push(array);
    // The first element is tested in place, because an increment would step past it unseen. With a
    // filter for Int and the elements String, Int, the index goes from 0 to 1. Testing for the end
    // first keeps topType from being asked about an empty Array.
    if (!isEnd() && m_typeFilter != 0 && topType() != m_typeFilter)
        operatorPrefixIncrement();
}

void ArrayIterator::push(Array& array)
{
    m_frames.push_back(std::make_unique<Frame>(Frame{0, SmartItem<Array>(&array)}));
}

bool ArrayIterator::isEnd() const
{
    const Frame& top = *m_frames.back();
    return top.index >= top.array->getSize();
}

int ArrayIterator::topType()
{
    const Frame& top = *m_frames.back();
    return top.array->getType(top.index);
}

void ArrayIterator::checkBounds(const LogName& function) const
{
    // More than one frame means the walk is inside a nested Array. The walk as a whole ends only
    // in the outermost frame, so there is nothing to refuse here.
    if (m_frames.size() > 1)
        return;
    if (isEnd())
        throw makeException(msg::IteratorOutOfBounds, {}, LogLocation(&function, &CLS_ArrayIterator,
                                                                      "kvo/base/arrayiterator", 89));
}

void ArrayIterator::advance()
{
    ++m_frames.back()->index;
}

ArrayIterator& ArrayIterator::operatorPrefixIncrement()
{
    checkBounds(FNC_operatorPrefixIncrement);
    if (m_typeFilter == 0) {
        advance();
        return *this;
    }
    // The first step is unconditional so that the current match is left behind. Without a further
    // match the loop stops at the end of the outermost Array, and that test precedes topType
    // because no element is there to ask.
    do {
        advance();
    } while (!(m_frames.size() == 1 && isEnd()) && topType() != m_typeFilter);
    return *this;
}

ValueType* ArrayIterator::getValue()
{
    checkBounds(FNC_getValue);
    const Frame& top = *m_frames.back();
    return top.array->getValue(top.index);
}

bool ArrayIterator::hasId()
{
    checkBounds(FNC_hasId);
    const Frame& top = *m_frames.back();
    return top.array->hasId(top.index);
}

std::wstring ArrayIterator::getId()
{
    checkBounds(FNC_getId);
    const Frame& top = *m_frames.back();
    return top.array->getId(top.index);
}

int ArrayIterator::getType()
{
    checkBounds(FNC_getType);
    checkBounds(FNC_getValue);
    return topType();
}

int32_t ArrayIterator::getInt()
{
    checkBounds(FNC_getInt);
    const SmartItem<Array> array = m_frames.back()->array;
    return array->getInt(m_frames.back()->index);
}

SmartItem<Array> ArrayIterator::getArray()
{
    checkBounds(FNC_getArray);
    const SmartItem<Array> array = m_frames.back()->array;
    return array->getArray(m_frames.back()->index);
}

SmartItem<Storable> ArrayIterator::getStorable()
{
    checkBounds(FNC_getStorable);
    const SmartItem<Array> array = m_frames.back()->array;
    return array->getStorable(m_frames.back()->index);
}

Reference& ArrayIterator::getReference()
{
    checkBounds(FNC_getReference);
    const SmartItem<Array> array = m_frames.back()->array;
    return array->getReference(m_frames.back()->index, FNC_getReference);
}

NestedArrayIterator::NestedArrayIterator(Array& array, int typeFilter, bool leavesOnly)
    : ArrayIterator(typeFilter)
    , m_leavesOnly(leavesOnly)
{
    setArray(array);   // here, so that a filter looks for its first match at every depth
}

NestedArrayIterator::NestedArrayIterator(Array& array, bool leavesOnly)
    : NestedArrayIterator(array, 0, leavesOnly)
{
}

// Closes the innermost frame and moves the outer one past the element that held it; without that
// step the next advance would enter the same nested Array again.
void NestedArrayIterator::leave()
{
    m_frames.pop_back();
    if (!m_frames.empty())
        ++m_frames.back()->index;
}

// For 1, [2, 3], 4 the stops are 1, the Array, 2, 3, 4. With m_leavesOnly the step from 1 reaches
// the Array, loops once more and stops at 2.
void NestedArrayIterator::advance()
{
    for (;;) {
        if (!isEnd() && topType() == ValueTypeCode::Array) {
            const Frame& top = *m_frames.back();
            const SmartItem<Array> nested = top.array->getValue(top.index)->toArray(false);
            push(*nested);
        } else {
            ++m_frames.back()->index;
        }
        // Leaving one Array can land on the end of the next one out, hence a loop. An empty nested
        // Array is also left here, right after it was pushed.
        while (m_frames.size() > 1 && isEnd())
            leave();
        if (!m_leavesOnly)
            return;
        if ((m_frames.size() == 1 && isEnd()) || topType() != ValueTypeCode::Array)
            return;
    }
}

} // namespace kvo::base
