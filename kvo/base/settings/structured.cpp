// kvo/base/settings/structured.cpp
#include "kvo/base/settings/structured.h"

#include "kvo/base/array/reference.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"

namespace kvo::base {

namespace {

// Decides whether a new value may take the place of an element in an active record. beforeSet()
// reads the current value, classify() reduces the pair to a code, and the code lets the set pass,
// calls one of the change hooks or throws. The small helpers supply the class ids that are
// compared for arrays and references. TranslationTable inherits all of this and adds its identity
// and storage keys.
uint32_t arrayClass(const ValueType& value)
{
    SmartItem<Array> array = value.toArray(false);
    return array ? array->getUid() : 0;
}

// Yields 0 for a reference without type information, so two such references count as having the
// same target.
uint32_t targetClass(const ValueType& value)
{
    Reference& reference = value.getReference();
    return reference.supportsTypeInfo() ? static_cast<uint32_t>(reference.getTypeInfo().getUid()) : 0;
}

} // namespace

uint32_t Structured::getUid() const
{
    return Uid::Structured;
}

// Tests its own id, then hands the question up the chain, so a record answers true for its class
// and for each base that does the same.
bool Structured::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Structured || Customizable::isSubclassOf(uid);
}

std::wstring Structured::getClassName() const
{
    return L"Structured";
}

// Each derived class overrides this with its own type; without that, a copy would come out as the
// base class.
SmartItem<Customizable> Structured::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new Structured(*this, info));
}

// The order of the tests decides the code. Nil comes first, so filling or emptying an element
// gives 1 whatever the other type is. Types must then be equal, with arrays and references as the
// one exception: Int against Double is 7. Quantities and classes are compared last, between values
// of one type.
int Structured::classify(const ValueType& current, const ValueType& value)
{
    const int currentType = current.getType();
    const int newType = value.getType();
    if (currentType == ValueTypeCode::Nil || newType == ValueTypeCode::Nil)
        return 1;
    if (currentType != newType) {
        if (currentType == ValueTypeCode::Array && newType == ValueTypeCode::Reference)
            return arrayClass(current) == targetClass(value) ? 0 : 5;
        if (currentType == ValueTypeCode::Reference && newType == ValueTypeCode::Array)
            return arrayClass(value) == targetClass(current) ? 0 : 6;
        return 7;
    }
    // The test runs one way: a new value with quantity id 0 fits any current quantity, while a
    // current 0 and a new 5 give 8.
    if (value.getQuantityId() != 0 && value.getQuantityId() != current.getQuantityId())
        return 8;
    switch (newType) {
    case ValueTypeCode::Array: {
        const uint32_t a = arrayClass(current);
        const uint32_t b = arrayClass(value);
        // The general Array class says nothing about the elements, so it is reported as 2 even
        // when both sides have it.
        return (a != b || a == Uid::Array || b == Uid::Array) ? 2 : 0;
    }
    case ValueTypeCode::Bool:
    case ValueTypeCode::UChar:
    case ValueTypeCode::Long:
    case ValueTypeCode::Int:
    case ValueTypeCode::UInt:
    case ValueTypeCode::Double:
    case ValueTypeCode::String:
    case ValueTypeCode::WString:
        return 0;
    case ValueTypeCode::Storable:
        return current.getStorableUid() == value.getStorableUid() ? 0 : 4;
    case ValueTypeCode::Reference:
        return targetClass(current) == targetClass(value) ? 0 : 3;
    default:
        return 9;
    }
}

void Structured::beforeSet(unsigned index, const ValueType* value, const std::wstring* identifier,
                           const kvo::Iid& originator)
{
    if (!isActive() || !value)
        return;
    // The writing thread (loading, upgrading) may change kinds freely; any other thread waits
    // for the writer and is then checked.
    if (isWrittenByCurrentThread())
        return;
    // Stays held while the current value is examined and while a hook runs, and is released when
    // one throws. It is a shared read, so a hook that asks for the write of this object would wait
    // for ever on its own thread.
    ReadLockGuard guard(*this);
    const ValueType* current = getValue(index);
    // An element without a current value has nothing to be compared with, so the new one passes.
    if (!current)
        return;
    switch (classify(*current, *value)) {
    case 2:
        onArrayClassChange(index, value, identifier, originator);
        break;
    case 3:
        onReferenceTargetChange(index, value, identifier, originator);
        break;
    case 4:
        onStorableClassChange(index, value, identifier, originator);
        break;
    case 5:
        onArrayReplacedByReference(index, value, identifier, originator);
        break;
    case 6:
        onReferenceReplacedByArray(index, value, identifier, originator);
        break;
    case 7:
        throw makeException(msg::TypesDoNotMatch, {}, KVO_HERE(FNC_beforeSet, CLS_Structured));
    case 8:
        throw makeException(msg::QuantitiesDoNotMatch, {}, KVO_HERE(FNC_beforeSet, CLS_Structured));
    // Codes 0, 1 and 9 pass without a hook.
    default:
        break;
    }
}

uint32_t TranslationTable::getUid() const
{
    return Uid::TranslationTable;
}

bool TranslationTable::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::TranslationTable || Structured::isSubclassOf(uid);
}

std::wstring TranslationTable::getClassName() const
{
    return L"TranslationTable";
}

SmartItem<Customizable> TranslationTable::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new TranslationTable(*this, info));
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference; the other keys work the same way.
const std::wstring& TranslationTable::keyLanguageCode()
{
    static const std::wstring key = L"Language Code";
    return key;
}

const std::wstring& TranslationTable::keyLanguage()
{
    static const std::wstring key = L"Language";
    return key;
}

const std::wstring& TranslationTable::keyVersion()
{
    static const std::wstring key = L"Version";
    return key;
}

const std::wstring& TranslationTable::keyTable()
{
    static const std::wstring key = L"Table";
    return key;
}

const std::wstring& TranslationTable::keyPhrase()
{
    static const std::wstring key = L"Phrase";
    return key;
}

const std::wstring& TranslationTable::keyTranslation()
{
    static const std::wstring key = L"Translation";
    return key;
}

} // namespace kvo::base
