// kvo/base/versioning/transitiondata.cpp
#include "kvo/base/versioning/transitiondata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"

namespace kvo::base {

namespace {
using Type = ArrayDependencyItemType;
}

// The impossible flag keeps its member default of true here, so a conversion tried with this
// record counts as impossible until a step clears the flag.
TransitionData::TransitionData() = default;

// A record built this way has no list, so every path operation ends in the fatal error raised by
// root(). A step can still use the Array itself and the flag, which starts as false.
TransitionData::TransitionData(const SmartItem<Array>& array)
    : m_array(array)
    , m_conversionImpossible(false)
{
}

// The step counts as successful unless it raises the flag. The uid and version are copies, so
// getClassUid() still returns the uid the step started with after a call to changeRootClassUid().
TransitionData::TransitionData(ArrayDependencyList& list, const SmartItem<Array>& array, unsigned itemId,
                               uint32_t classUid, const VersionNumber& version, LogSequence& log,
                               const TransitionContext& context)
    : m_list(&list)
    , m_array(array)
    , m_itemId(itemId)
    , m_classUid(classUid)
    , m_version(version)
    , m_log(&log)
    , m_conversionImpossible(false)
    , m_context(context)
{
}

// The context and the array are released; the list and the log are the caller's.
TransitionData::~TransitionData() = default;

SmartItem<Array> TransitionData::getArray() const
{
    return m_array;
}

ArrayDependencyList& TransitionData::list() const
{
    root();   // the empty record has neither
    return *m_list;
}

// The test looks at the list and not at the Array, so it also stops a record that was built from
// an Array alone.
Array& TransitionData::root() const
{
    // Both are set, or neither (the empty record).
    if (!m_list)
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return *m_array;
}

SmartItem<Array> TransitionData::getArray(const WStringPath& path)
{
    return list().getItemArray(root(), path, Type::Array);
}

SmartItem<Array> TransitionData::getCustomizable(const WStringPath& path)
{
    return list().getItemArray(root(), path, Type::Customizable);
}

void TransitionData::shareCustomizable(const WStringPath& from, const WStringPath& to)
{
    list().share(root(), from, to, Type::Customizable);
}

void TransitionData::setArray(const WStringPath& path, const SmartItem<Array>& array)
{
    // The log needs no null check: the one constructor that sets the list also sets the log.
    list().set(root(), path, array, Type::Array, m_log);
}

void TransitionData::setCustomizable(const WStringPath& path, const SmartItem<Array>& array)
{
    list().set(root(), path, array, Type::Customizable, m_log);
}

void TransitionData::setStorable(const WStringPath& path, const SmartItem<Array>& array)
{
    list().set(root(), path, array, Type::Storable, m_log);
}

void TransitionData::removeArray(const WStringPath& path)
{
    list().remove(root(), path, Type::Array);
}

void TransitionData::removeCustomizable(const WStringPath& path)
{
    list().remove(root(), path, Type::Customizable);
}

void TransitionData::moveArray(const WStringPath& from, const WStringPath& to)
{
    list().move(root(), from, to, Type::Array);
}

void TransitionData::moveCustomizable(const WStringPath& from, const WStringPath& to)
{
    list().move(root(), from, to, Type::Customizable);
}

void TransitionData::moveStorable(const WStringPath& from, const WStringPath& to)
{
    list().move(root(), from, to, Type::Storable);
}

void TransitionData::changeClassUid(uint32_t classUid, const WStringPath& path)
{
    // The two types differ because the element is addressed as an Array and ends as a
    // Customizable.
    list().changeClassUid(root(), path, Type::Array, Type::Customizable, classUid, m_log);
}

void TransitionData::changeRootClassUid(uint32_t classUid)
{
    // The default-constructed path stands for the record's own Array. It is passed as Customizable
    // on both sides, so only the uid is meant to change.
    list().changeClassUid(root(), WStringPath(), Type::Customizable, Type::Customizable, classUid, m_log);
}

} // namespace kvo::base
