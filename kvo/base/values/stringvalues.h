// kvo/base/values/stringvalues.h
#pragma once

#include "kvo/base/values/valuetype.h"

#include <string>

namespace kvo::base {

// A narrow text value (one byte per character, 0..255).
class String final : public ValueType
{
public:
    String() = default;
    // The explicit keeps a plain std::string from turning into a value unnoticed. The text is
    // copied, and the flags go to the base as they come.
    explicit String(const std::string& text, int flags = 4) : ValueType(flags), m_text(text) {}

    // Refers to the member itself: a later setter call changes what the reference shows, and it
    // must not outlive the value. toString returns a copy instead.
    const std::string& getText() const { return m_text; }

    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    int getType() const override { return ValueTypeCode::String; }
    // The readers from toBool to toFloat parse the text and throw "Can not convert." when the
    // converter throws a kvo::Exception; force is passed on to it.
    bool toBool(bool force) const override;
    char toChar(bool force) const override;
    unsigned char toUChar(bool force) const override;
    wchar_t toWChar(bool force) const override;
    short toShort(bool force) const override;
    uint32_t toULong(bool force) const override;
    int32_t toInt(bool force) const override;
    uint32_t toUInt(bool force) const override;
    int32_t toLong(bool force) const override;
    double toDouble(bool force) const override;
    float toFloat(bool force) const override;
    std::string toString() const override { return m_text; }
    // Widens byte by byte, so it uses no code page and refuses no content.
    std::wstring toWString() const override;
    SmartItem<Array> toArray(bool force) const override;
    void fromBool(bool value, bool force) override;
    void fromChar(char value, bool force) override;
    void fromShort(short value, bool force) override;
    void fromULong(uint32_t value, bool force) override;
    void fromInt(int32_t value, bool force) override;
    void fromLong(int32_t value, bool force) override;
    void fromDouble(double value, bool force) override;
    void fromFloat(float value, bool force) override;
    void fromUChar(unsigned char value, bool force) override;
    void fromUInt(uint32_t value, bool force) override;
    void fromWChar(wchar_t value, bool force) override;
    void fromArray(const Array& array, bool force) override;
    // Copies text and flags, so the copy is independent of this value. newDerivedValueType below
    // starts with an empty text and does not take the flags over.
    ValueType* newValueType() const override { return new String(m_text, getFlags()); }
    ValueType* newDerivedValueType() const override { return new String(); }
    int compare(const ValueType& other) const override;

private:
    // May hold zero characters in the middle, which toString keeps but the numeric readers stop
    // at.
    std::string m_text;
};

// A wide text value.
class WString final : public ValueType
{
public:
    WString() = default;
    // Flags default to 4 as in String, so both text classes start alike when built from a text.
    explicit WString(const std::wstring& text, int flags = 4) : ValueType(flags), m_text(text) {}

    const std::wstring& getText() const { return m_text; }

    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    int getType() const override { return ValueTypeCode::WString; }
    bool toBool(bool force) const override;
    char toChar(bool force) const override;
    unsigned char toUChar(bool force) const override;
    wchar_t toWChar(bool force) const override;
    short toShort(bool force) const override;
    uint32_t toULong(bool force) const override;
    int32_t toInt(bool force) const override;
    uint32_t toUInt(bool force) const override;
    int32_t toLong(bool force) const override;
    double toDouble(bool force) const override;
    float toFloat(bool force) const override;
    // Goes through the converter, since wide codes may exceed one byte; toWString needs no
    // conversion.
    std::string toString() const override;
    std::wstring toWString() const override { return m_text; }
    SmartItem<Array> toArray(bool force) const override;
    void fromBool(bool value, bool force) override;
    void fromChar(char value, bool force) override;
    void fromShort(short value, bool force) override;
    void fromULong(uint32_t value, bool force) override;
    void fromInt(int32_t value, bool force) override;
    void fromLong(int32_t value, bool force) override;
    void fromDouble(double value, bool force) override;
    void fromFloat(float value, bool force) override;
    void fromUChar(unsigned char value, bool force) override;
    void fromUInt(uint32_t value, bool force) override;
    void fromWChar(wchar_t value, bool force) override;
    void fromArray(const Array& array, bool force) override;
    ValueType* newValueType() const override { return new WString(m_text, getFlags()); }
    // Gives an empty value of the same class; text and flags of this one are not carried over.
    ValueType* newDerivedValueType() const override { return new WString(); }
    int compare(const ValueType& other) const override;

private:
    // Holds one UTF-16 code unit per wchar_t, even where wchar_t has 32 bits; compare orders by
    // these units.
    std::wstring m_text;
};

} // namespace kvo::base
