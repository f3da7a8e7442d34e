// kvo/base/array/arrayelement.h
#pragma once

#include <memory>
#include <string>

namespace kvo::base {

class ValueType;
class Writer;

// One slot of an Array: an owned value, an optional identifier and the cached index.
class ArrayElement
{
public:
    // Takes the value over (may be null).
    explicit ArrayElement(ValueType* value = nullptr, int index = 0);
    ArrayElement(const ArrayElement&) = delete;
    ArrayElement& operator=(const ArrayElement&) = delete;

    // Takes over the other's value, identifier (or its absence) and index.
    virtual void moveFrom(ArrayElement& other);
    virtual ~ArrayElement();
    virtual bool isNode() const { return false; }
    // Takes the value over; the previous one is deleted unless it is the same object.
    virtual void setValue(ValueType* value);
    virtual std::wstring toWString(bool verbose) const;
    // One line without line end (except after an invalid link).
    virtual void dump(Writer& writer, bool verbose) const;

    ValueType* getValue() const { return m_value; }
    // Gives the value up without deleting it.
    ValueType* releaseValue();

    bool hasId() const { return m_hasId; }
    // Throws when the element has no identifier.
    const std::wstring& getId() const;
    // Null when the element has no identifier.
    const std::wstring* getIdPointer() const { return m_hasId ? &m_identifier : nullptr; }
    void setId(const std::wstring& identifier);
    void removeId()
    {
        m_identifier.clear();
        m_hasId = false;
    }

    int getElementIndex() const { return m_elementIndex; }
    void setElementIndex(int index) { m_elementIndex = index; }

    // "[3]": the path component of an element without identifier.
    std::wstring getIndexText() const;
    // The identifier, or the index text when there is none.
    std::wstring getPathComponent() const;

    // -11, 0 or 11: identifiers first, an element with identifier after one without.
    int compareIds(const ArrayElement& other) const;
    int compare(const ArrayElement& other, bool withIds) const;

protected:
    ValueType* m_value;

private:
    // Held in place: one allocation less per element, and the Array's index refers to it.
    std::wstring m_identifier;
    bool m_hasId = false;
    int m_elementIndex;
};

} // namespace kvo::base
