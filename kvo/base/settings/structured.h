// kvo/base/settings/structured.h
#pragma once

#include "kvo/base/settings/customizable.h"

namespace kvo::base {

// A settings record whose elements are fixed by its class: once active, a value of another kind
// or another quantity is refused, unless the record is being written (loading, upgrading).
class Structured : public Customizable
{
public:
    Structured() = default;
    Structured(const Structured& source, CopyInfo* info) : Customizable(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void beforeSet(unsigned index, const ValueType* value, const std::wstring* identifier,
                   const kvo::Iid& originator) override;

    // The record is filled: from now on its values are checked and its changes announced.
    void setInitialized() { setActive(true); }

    // How a new value relates to the current one: 0 same kind, 1 Nil involved, 2 arrays of other
    // classes, 3 references to other classes, 4 stored objects of other classes, 5 an array
    // replaced by a reference to another class, 6 the other way round, 7 other types, 8 other
    // quantities, 9 a kind that is not compared.
    static int classify(const ValueType& current, const ValueType& value);

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;

    // Accepted by default; a derived class may refuse by throwing.
    virtual void onArrayClassChange(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) {}
    virtual void onReferenceTargetChange(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) {}
    virtual void onStorableClassChange(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) {}
    virtual void onArrayReplacedByReference(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) {}
    virtual void onReferenceReplacedByArray(unsigned, const ValueType*, const std::wstring*, const kvo::Iid&) {}
};

// A structured record without elements of its own; a stored one keeps what its tree holds.
class TranslationTable : public Structured
{
public:
    TranslationTable() = default;
    TranslationTable(const TranslationTable& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The storage keys of translation tables.
    static const std::wstring& keyLanguageCode();
    static const std::wstring& keyLanguage();
    static const std::wstring& keyVersion();
    static const std::wstring& keyTable();
    static const std::wstring& keyPhrase();
    static const std::wstring& keyTranslation();

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
};

} // namespace kvo::base
