// kvo/base/storage/transferabledata.h
#pragma once

#include "kvo/base/smartitem.h"

#include <string>

namespace kvo {
// This header names these classes only through pointers, references and smart items, so forward
// declarations are enough. Code that calls into or deletes such an object must include the full
// class first.
class Cloneable;
}

namespace kvo::base {

class Array;
class Storable;
class TypeInfoList;
class ValueType;

// The content of a copy, cut, paste or drag: a text for other programs, with a storable, an
// Array, a cloneable data object or a typed value where the framework's editors exchange one.
class TransferableData
{
public:
    virtual ~TransferableData() = default;

    virtual void setText(const std::wstring& text) = 0;
    virtual std::wstring getText() = 0;
    virtual bool isValid() = 0;

    virtual void setStorable(const SmartItem<Storable>& storable, const std::wstring& text) = 0;
    // The const reference gives an implementation no share in the caller's object, unlike the
    // smart item of setStorable. Whatever is to outlast the call has to be held in an object of
    // its own.
    virtual void setStorableCopy(const Storable& storable, const std::wstring& text) = 0;
    virtual SmartItem<Storable> getStorable() = 0;
    virtual int getStorableUid() = 0;
    virtual bool hasStorable(int classUid) = 0;

    virtual void setData(kvo::Cloneable* data, const std::wstring& text) = 0;
    virtual void setDataCopy(const kvo::Cloneable& data, const std::wstring& text) = 0;
    virtual bool hasDataOf(int uidA, int uidB) = 0;
    virtual bool hasData(int uid) = 0;
    virtual kvo::Cloneable* getDataCopy() = 0;
    virtual int getDataUid() = 0;

    virtual void setArrayAndData(const SmartItem<Array>& array, kvo::Cloneable* data, const std::wstring& text) = 0;
    virtual void setArray(const SmartItem<Array>& array, const std::wstring& text) = 0;
    virtual void setArrayCopyAndData(const Array& array, const kvo::Cloneable& data, const std::wstring& text,
                                     bool copyOption) = 0;
    virtual void setArrayCopy(const Array& array, const std::wstring& text, bool copyOption) = 0;
    virtual bool hasArray(int classUid, bool checkReferences) = 0;
    virtual SmartItem<Array> getArray() = 0;

    virtual void setValueAndData(ValueType* value, kvo::Cloneable* data, const std::wstring& text) = 0;
    virtual void setValue(ValueType* value, const std::wstring& text) = 0;
    virtual void setValueCopyAndData(const ValueType& value, const kvo::Cloneable& data, const std::wstring& text,
                                     bool copyOption) = 0;
    virtual void setValueCopy(const ValueType& value, const std::wstring& text, bool copyOption) = 0;
    virtual bool hasValueOfType(const TypeInfoList& types) = 0;
    virtual bool hasValue(int typeCode) = 0;
    virtual ValueType* getValueCopy() = 0;

    virtual void clear() = 0;
};

// Holds exactly the parts that the last setter's chain stored; every other part is released.
class DefaultTransferableData : public TransferableData
{
public:
    DefaultTransferableData();
    // Declared without a body, so the destruction of the two smart items is compiled where the
    // destructor is defined and Storable and Array can be complete; in this header they are only
    // forward declared.
    ~DefaultTransferableData() override;
    // A member-wise copy would duplicate the raw pointers m_text, m_data and m_value and leave two
    // objects referring to the same text, data and value, so copying is ruled out.
    DefaultTransferableData(const DefaultTransferableData&) = delete;
    DefaultTransferableData& operator=(const DefaultTransferableData&) = delete;

    void setText(const std::wstring& text) override;
    std::wstring getText() override;
    bool isValid() override;

    void setStorable(const SmartItem<Storable>& storable, const std::wstring& text) override;
    void setStorableCopy(const Storable& storable, const std::wstring& text) override;
    SmartItem<Storable> getStorable() override;
    int getStorableUid() override;
    bool hasStorable(int classUid) override;

    void setData(kvo::Cloneable* data, const std::wstring& text) override;
    void setDataCopy(const kvo::Cloneable& data, const std::wstring& text) override;
    bool hasDataOf(int uidA, int uidB) override;
    bool hasData(int uid) override;
    kvo::Cloneable* getDataCopy() override;
    int getDataUid() override;

    void setArrayAndData(const SmartItem<Array>& array, kvo::Cloneable* data, const std::wstring& text) override;
    void setArray(const SmartItem<Array>& array, const std::wstring& text) override;
    void setArrayCopyAndData(const Array& array, const kvo::Cloneable& data, const std::wstring& text,
                             bool copyOption) override;
    void setArrayCopy(const Array& array, const std::wstring& text, bool copyOption) override;
    bool hasArray(int classUid, bool checkReferences) override;
    SmartItem<Array> getArray() override;

    void setValueAndData(ValueType* value, kvo::Cloneable* data, const std::wstring& text) override;
    void setValue(ValueType* value, const std::wstring& text) override;
    void setValueCopyAndData(const ValueType& value, const kvo::Cloneable& data, const std::wstring& text,
                             bool copyOption) override;
    void setValueCopy(const ValueType& value, const std::wstring& text, bool copyOption) override;
    bool hasValueOfType(const TypeInfoList& types) override;
    bool hasValue(int typeCode) override;
    ValueType* getValueCopy() override;

    void clear() override;

private:
    // The enumerators index m_stale, and PartCount gives its size. A new part goes before
    // PartCount and needs a sixth true in the initialiser: with five values for six elements the
    // last one would be false, which means not stale, so its old content would be kept.
    enum Part { TextPart, StorablePart, ArrayPart, DataPart, ValuePart, PartCount };

    void storeData(kvo::Cloneable* data);
    // Works from the marks in m_stale. After setArrayAndData, for instance, the marks of array,
    // data and text are cleared, which leaves the storable and the value as the parts to release.
    void releaseStaleParts();

    // A pointer rather than a plain string, so that null can stand for no text, as distinct from
    // an empty text.
    std::wstring* m_text = nullptr;
    SmartItem<Storable> m_storable;
    SmartItem<Array> m_array;
    // Unlike the two smart items above, a raw pointer frees nothing by itself when it is
    // overwritten or the object ends. Code that replaces m_data or m_value must deal with the old
    // object explicitly.
    kvo::Cloneable* m_data = nullptr;
    ValueType* m_value = nullptr;
    // The keep marks: true where a part is stale, so that setText, which ends every setter's
    // chain, releases it. Each setter clears the mark of the part it stores.
    bool m_stale[PartCount] = {true, true, true, true, true};
};

} // namespace kvo::base
