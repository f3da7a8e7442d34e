// kvo/base/parameters/pluralpsetparameter.cpp
#include "kvo/base/parameters/pluralpsetparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/cast.h"
#include "kvo/exception.h"

namespace kvo::base {

namespace {
// Offers a list of alternative parameter sets and remembers the index of the current one. The
// subsets stay in one shared Array, from which getSubSet casts an entry back to a ParameterSet and
// getSubSetList builds a text list for choosing. A choice goes through setCurrentSubSetIndex,
// which checks the range, stores the index and then notifies. The text editing overrides neither
// read nor write a value.
constexpr uint32_t PluralPSetParameterUid = 0x20036;
} // namespace

// A null subset Array is replaced by a new empty one, so the other methods can use m_subSets
// without testing it.
PluralPSetParameter::PluralPSetParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                         bool visible, const std::wstring& description, const std::wstring& help,
                                         const std::wstring& owner, const SmartItem<Array>& subSets,
                                         int currentSubSetIndex)
    : Parameter(identifier, name, editable, visible, description, help, owner, nullptr, SmartItem<Array>())
    , m_currentSubSetIndex(currentSubSetIndex)
    , m_subSets(subSets ? subSets : SmartItem<Array>(new Array))
{
}

// Copies the current index and the handle of the subsets: a clone can move to another subset on
// its own, but both refer to the same Array of subsets.
PluralPSetParameter::PluralPSetParameter(const PluralPSetParameter& other) = default;

PluralPSetParameter::~PluralPSetParameter() = default;

uint32_t PluralPSetParameter::getUid() const
{
    return PluralPSetParameterUid;
}

bool PluralPSetParameter::isSubclassOf(uint32_t uid) const
{
    return uid == PluralPSetParameterUid || Parameter::isSubclassOf(uid);
}

std::wstring PluralPSetParameter::getClassName() const
{
    return L"PluralPSetParameter";
}

SmartItem<Parameter> PluralPSetParameter::clone() const
{
    return SmartItem<Parameter>(new PluralPSetParameter(*this));
}

unsigned PluralPSetParameter::getNumberOfSubSets() const
{
    return m_subSets->getSize();
}

SmartItem<ParameterSet> PluralPSetParameter::getSubSet(unsigned index) const
{
    return Cast::dynamicPointerCast<ParameterSet>(m_subSets->getStorable(index));
}

// Builds a new list on each call, so it reflects the present names and changing it does not touch
// the subsets.
SmartItem<Array> PluralPSetParameter::getSubSetList(bool byName) const
{
    SmartItem<Array> list(new Array);
    const unsigned count = getNumberOfSubSets();
    for (unsigned i = 0; i < count; ++i) {
        SmartItem<ParameterSet> subSet = getSubSet(i);
        // The first text is the key. A subset with identifier "a" and name "Alpha" gives key
        // "Alpha" with text "a" when byName is set, else key "a" with text "Alpha".
        if (byName)
            list->addWString(subSet->getName(), subSet->getIdentifier(), kvo::Iid::null());
        else
            list->addWString(subSet->getIdentifier(), subSet->getName(), kvo::Iid::null());
    }
    return list;
}

void PluralPSetParameter::setCurrentSubSetIndex(int index, const kvo::Iid& originator)
{
    // The cast lets one comparison refuse negative indexes too: with three subsets 2 passes, 3
    // fails, and -1 becomes 4294967295 for a 32-bit int and fails. With no subsets every index is
    // refused.
    if (static_cast<unsigned>(index) >= getNumberOfSubSets())
        throw makeException(msg::InvalidSubSetIndex, {},
                            KVO_HERE(FNC_setCurrentSubSetIndex, CLS_PluralPSetParameter));
    // Reached only for a valid index, so a refused call leaves the old choice in place and sends
    // nothing. Choosing the current index again still notifies.
    m_currentSubSetIndex = index;
    sendParameterChange(L"currentSubSetIndex", originator);
}

// ---- Not typed: the subset is chosen from the list.

std::wstring PluralPSetParameter::editValueToWString(Array&, unsigned) const
{
    return std::wstring();
}

int PluralPSetParameter::validateEditValue(const std::wstring&) const
{
    return 4;
}

void PluralPSetParameter::getEditValueValidationMessage(int, std::wstring&, MessageKind&) const
{
    throw makeException(msg::InvalidArgument, {},
                        KVO_HERE(FNC_getEditValueValidationMessage, CLS_PluralPSetParameter));
}

// Leaves the values untouched whatever text comes in.
int PluralPSetParameter::wstringToEditValue(const std::wstring&, Array&, unsigned, bool, const kvo::Iid&) const
{
    return Valid;
}

} // namespace kvo::base
