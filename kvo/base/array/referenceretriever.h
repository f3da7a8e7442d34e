// kvo/base/array/referenceretriever.h
#pragma once

#include "kvo/base/parameters/typeinfo.h"
#include "kvo/cloneable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kvo::base {

class ArrayElementReference;
class Reference;
class ReferenceBase;
class TypeInfoList;

// Keeps a private, unresolved copy of a reference (usage 3) and links it when it can, so that
// the target can be found without touching the source reference.
class ReferenceRetriever : public kvo::Cloneable
{
public:
    explicit ReferenceRetriever(const ReferenceBase& source);
    ReferenceRetriever(const ReferenceRetriever& other);
    ReferenceRetriever& operator=(const ReferenceRetriever&) = delete;
    ~ReferenceRetriever() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    Reference& getReference() const;

private:
    std::unique_ptr<Reference> m_reference;
};

// The retriever of element references.
class ArrayElementReferenceRetriever : public ReferenceRetriever
{
public:
    explicit ArrayElementReferenceRetriever(const ReferenceBase& source) : ReferenceRetriever(source) {}
    ArrayElementReferenceRetriever(const ArrayElementReferenceRetriever& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    ArrayElementReferenceRetriever* createClone() const override;

    // When the reference leads to a settings object that can be referred to as one of the wanted
    // types (the first of its own list that is wanted), result becomes that reference with the
    // usage. False otherwise, also for every failure on the way; never throws.
    bool link(const TypeInfoList& wanted, int usage, ArrayElementReference& result);
};

// A reference as read from stored data, before the reference itself can be rebuilt.
class ReferenceInfo
{
public:
    ReferenceInfo() = default;
    ReferenceInfo(const ReferenceInfo& other) = default;
    ReferenceInfo& operator=(const ReferenceInfo& other) = default;
    virtual ~ReferenceInfo() = default;

    void reset() { *this = ReferenceInfo(); }
    // By class uid when one is stored, else by type code and quantity.
    TypeInfo getTypeInfo() const;

    unsigned int base = 0;
    std::wstring separator = L".";
    std::wstring item;
    bool linked = false;
    int usage = 1;
    int holderId = 0;
    int elementIndex = 0;
    int type = 0;
    int16_t quantityId = 0;
    int uid = 0;
};

} // namespace kvo::base
