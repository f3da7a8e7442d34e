// kvo/base/array/arrayiterator.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/logmessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvo::base {

class Array;
class Reference;
class Storable;
class ValueType;

// Walks the elements of an Array in index order, optionally only those of one type.
class ArrayIterator
{
public:
    struct Frame
    {
        unsigned index;
        SmartItem<Array> array;
    };

    ArrayIterator(Array& array, int typeFilter);
    explicit ArrayIterator(Array& array);
    virtual ~ArrayIterator();
    ArrayIterator(const ArrayIterator&) = delete;
    ArrayIterator& operator=(const ArrayIterator&) = delete;

    void setArray(Array& array);
    void push(Array& array);
    bool isEnd() const;
    const Frame& getPosition() const { return *m_frames.back(); }
    unsigned getIndex() const { return m_frames.back()->index; }
    ArrayIterator& operatorPrefixIncrement();
    ArrayIterator& operator++() { return operatorPrefixIncrement(); }

    ValueType* getValue();
    bool hasId();
    std::wstring getId();
    int getType();
    int32_t getInt();
    SmartItem<Array> getArray();
    SmartItem<Storable> getStorable();
    Reference& getReference();

protected:
    // No frame yet: a derived class calls setArray once its own advance is in place.
    explicit ArrayIterator(int typeFilter) : m_typeFilter(typeFilter) {}
    virtual void advance();
    // The top element's type, or 0 at the end.
    int topType();
    void checkBounds(const LogName& function) const;

    std::vector<std::unique_ptr<Frame>> m_frames;
    int m_typeFilter;
};

// Walks a whole Array tree depth-first, entering the elements that hold an Array.
class NestedArrayIterator : public ArrayIterator
{
public:
    NestedArrayIterator(Array& array, int typeFilter, bool leavesOnly);
    NestedArrayIterator(Array& array, bool leavesOnly);

    void leave();

protected:
    void advance() override;

private:
    bool m_leavesOnly;
};

} // namespace kvo::base
