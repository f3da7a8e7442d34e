// kvo/base/array/referenceretriever.cpp
#include "kvo/base/array/referenceretriever.h"

#include "kvo/autopointer.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/uid.h"
#include "kvo/cast.h"

namespace kvo::base {

namespace {

// Keeps an own copy of a reference, tries to link it once at construction, and later turns it into
// an element reference. Both constructors pass their clone through the cast helper here, which
// holds the clone in a unique_ptr until the cast is done, so that an exception from the cast
// cannot leak it. link then starts from getReference and goes from the linked target to its
// settings object and the first type both sides know.
Reference* toReference(kvo::Cloneable* copy)
{
    std::unique_ptr<kvo::Cloneable> owned(copy);
    Reference* reference = Cast::dynamicPointerCast<Reference>(owned.get());
    owned.release();
    return reference;
}

} // namespace

ReferenceRetriever::ReferenceRetriever(const ReferenceBase& source)
    : m_reference(toReference(source.cloneUnlinked(3)))
{
    // The result is dropped on purpose: this only tries to link the copy, and a target that cannot
    // be found yet is no error here. link asks isLinked later.
    m_reference->getItemNoThrow();
}

ReferenceRetriever::ReferenceRetriever(const ReferenceRetriever& other)
    : kvo::Cloneable(other)
    , m_reference(other.m_reference ? toReference(other.m_reference->clone()) : nullptr)
{
}

ReferenceRetriever::~ReferenceRetriever() = default;

uint32_t ReferenceRetriever::getUid() const
{
    return Uid::ReferenceRetriever;
}

bool ReferenceRetriever::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ReferenceRetriever || kvo::Cloneable::isSubclassOf(uid);
}

std::wstring ReferenceRetriever::getClassName() const
{
    return L"ReferenceRetriever";
}

Reference& ReferenceRetriever::getReference() const
{
    if (!m_reference)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    return *m_reference;
}

uint32_t ArrayElementReferenceRetriever::getUid() const
{
    return Uid::ArrayElementReferenceRetriever;
}

bool ArrayElementReferenceRetriever::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ArrayElementReferenceRetriever || ReferenceRetriever::isSubclassOf(uid);
}

std::wstring ArrayElementReferenceRetriever::getClassName() const
{
    return L"ArrayElementReferenceRetriever";
}

ArrayElementReferenceRetriever* ArrayElementReferenceRetriever::createClone() const
{
    return new ArrayElementReferenceRetriever(*this);
}

TypeInfo ReferenceInfo::getTypeInfo() const
{
    // A stored uid wins and takes the type along, but not the quantity: uid 40, type 5, quantityId
    // 2 gives TypeInfo(40, 5), while uid 0 gives TypeInfo(5, 2).
    if (uid != 0)
        return TypeInfo(static_cast<uint32_t>(uid), type);
    return TypeInfo(type, quantityId);
}

bool ArrayElementReferenceRetriever::link(const TypeInfoList& wanted, int usage, ArrayElementReference& result)
{
    try {
        Reference& reference = getReference();
        if (!reference.isLinked())
            return false;
        const ReferenceValue value(reference);
        const SmartItem<Array> array = value.toArray(false);
        // The uid test comes before the cast, so an array that is no settings object ends in
        // false.
        if (!array || !array->isSubclassOf(Uid::Customizable))
            return false;
        auto* settings = Cast::dynamicPointerCast<Customizable>(array.get());
        const std::unique_ptr<TypeInfo> type = settings->getTypeInfoList().getFirstCommonTypeInfo(wanted);
        if (!type)
            return false;
        ReferenceOptions options;
        options.usage = usage;
        const std::unique_ptr<ArrayElementReference> made = settings->referTo(*type, options);
        if (!made)
            return false;
        // The only write to result, after the last check; a return of false before this leaves the
        // caller's reference as it was.
        result = *made;
        return true;
    } catch (const kvo::Exception&) {
        return false;
    }
}

} // namespace kvo::base
