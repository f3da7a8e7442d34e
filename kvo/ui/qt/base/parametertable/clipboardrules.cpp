/*
 * Answers whether a parameter value may be copied, cut, deleted or pasted over, from rules fixed
 * by a behaviour number. ClipboardRuleTable fills its maps in the constructor, and a key that is
 * missing counts as forbidden; ClipboardRules owns one table and combines its entries with the
 * editable flag. A caller takes the shared instance from getInstance, turns the value into a class
 * with getValueClass and passes that class to the queries. The tables are not changed after
 * construction.
 */
#include "kvo/ui/qt/base/parametertable/clipboardrules.h"

#include <mutex>

#include "kvo/base/values/valuetype.h"

namespace kvo::ui::qt::base {

namespace {

// Both the number of known behaviours, 0 to 6, and the index of the slot shared by the others.
constexpr int FirstOtherBehaviour = 7;

} // namespace

ClipboardRuleTable::ClipboardRuleTable(int behaviour) : m_behaviour(behaviour)
{
    switch (behaviour) {
    case 1:
        allowCopy(ValueFormat, OtherValue);
        allowCopy(TextFormat, OtherValue);
        allowPaste(ValueFormat, OtherValue);
        allowPaste(TextFormat, OtherValue);
        break;
    case 2:
        // Only a source that cannot be edited may be copied.
        allowCopy(ReferenceFormat, ReferenceValue, false);
        allowCopy(ReferenceFormat, OtherValue, false);
        allowCopy(ValueFormat, OtherValue, false);
        allowCopy(TextFormat, OtherValue, false);
        // Cut and delete test for mode 1, so 2 refuses them just as 0 does. This behaviour also
        // has no paste rules.
        m_unlinkMode = 2;
        break;
    case 3:
        allowCopy(ReferenceFormat, ReferenceValue);
        allowCopy(ValueFormat, OtherValue);
        allowCopy(TextFormat, OtherValue);
        allowCopy(TextFormat, ReferenceValue);
        for (int format : {ReferenceFormat, ValueFormat, TextFormat}) {
            allowPaste(format, OtherValue);
            allowPaste(format, ReferenceValue);
        }
        m_unlinkMode = 1;
        break;
    case 4:
        allowCopy(ReferenceFormat, ReferenceValue);
        allowCopy(TextFormat, ReferenceValue);
        allowPaste(ReferenceFormat, ReferenceValue);
        break;
    // Unlike behaviour 4, a reference may also be pasted into an empty value, and references may
    // be cut and deleted.
    case 5:
        allowCopy(ReferenceFormat, ReferenceValue);
        allowCopy(TextFormat, ReferenceValue);
        allowPaste(ReferenceFormat, EmptyValue);
        allowPaste(ReferenceFormat, ReferenceValue);
        m_unlinkMode = 1;
        break;
    // Accepts a pasted reference over a plain value, but lets nothing be copied.
    case 6:
        allowPaste(ReferenceFormat, OtherValue);
        break;
    default:
        // 0 and every unknown behaviour allow nothing.
        break;
    }
}

// Uses find because operator[] would insert an entry and is not available on a const map. Under
// behaviour 2, (TextFormat, OtherValue, false) is found, while the same key with true is absent
// and gives false.
bool ClipboardRuleTable::getCopyRule(int format, int valueClass, bool editable) const
{
    const auto found = m_copyRules.find({format, valueClass, editable});
    return found != m_copyRules.end() && found->second;
}

bool ClipboardRuleTable::getPasteRule(int format, int valueClass) const
{
    const auto found = m_pasteRules.find({format, valueClass});
    return found != m_pasteRules.end() && found->second;
}

void ClipboardRuleTable::allowCopy(int format, int valueClass, bool editable)
{
    m_copyRules[{format, valueClass, editable}] = true;
}

// Enters the rule for both states of the editable flag, as the flag is part of the key.
void ClipboardRuleTable::allowCopy(int format, int valueClass)
{
    allowCopy(format, valueClass, false);
    allowCopy(format, valueClass, true);
}

void ClipboardRuleTable::allowPaste(int format, int valueClass)
{
    m_pasteRules[{format, valueClass}] = true;
}

ClipboardRules::ClipboardRules(int behaviour) : m_table(std::make_unique<ClipboardRuleTable>(behaviour)) {}

ClipboardRules::~ClipboardRules() = default;

// May be called from several threads: call_once builds each slot a single time, and a constructor
// that throws leaves the slot to be tried again by the next call. Behaviours 9 and -3 both land in
// slot 7.
ClipboardRules& ClipboardRules::getInstance(int behaviour)
{
    // One slot for each known behaviour and a last one shared by all others.
    struct Instances
    {
        std::once_flag made[FirstOtherBehaviour + 1];
        std::unique_ptr<ClipboardRules> rules[FirstOtherBehaviour + 1];
    };
    static Instances instances;
    const int slot = behaviour >= 0 && behaviour < FirstOtherBehaviour ? behaviour : FirstOtherBehaviour;
    std::call_once(instances.made[slot], [slot] {
        // The shared slot is built with -1 rather than the caller's number, so its table does not
        // depend on which unknown behaviour was asked for first.
        instances.rules[slot] = std::make_unique<ClipboardRules>(slot == FirstOtherBehaviour ? -1 : slot);
    });
    return *instances.rules[slot];
}

int ClipboardRules::getValueClass(const kvo::base::ValueType* value)
{
    if (!value || value->getType() == kvo::base::ValueTypeCode::Nil)
        return ClipboardRuleTable::EmptyValue;
    if (value->getType() == kvo::base::ValueTypeCode::Reference)
        return ClipboardRuleTable::ReferenceValue;
    return ClipboardRuleTable::OtherValue;
}

bool ClipboardRules::isCopyAllowed(int valueClass, bool editable) const
{
    return isCopyAsReferenceAllowed(valueClass, editable) || isCopyAsValueAllowed(valueClass, editable) ||
           isCopyAsTextAllowed(valueClass, editable);
}

bool ClipboardRules::isCopyAsReferenceAllowed(int valueClass, bool editable) const
{
    return m_table->getCopyRule(ClipboardRuleTable::ReferenceFormat, valueClass, editable);
}

bool ClipboardRules::isCopyAsValueAllowed(int valueClass, bool editable) const
{
    return m_table->getCopyRule(ClipboardRuleTable::ValueFormat, valueClass, editable);
}

bool ClipboardRules::isCopyAsTextAllowed(int valueClass, bool editable) const
{
    return m_table->getCopyRule(ClipboardRuleTable::TextFormat, valueClass, editable);
}

// A cut copies the reference and then removes it, so both must be allowed. Behaviours 3 and 5
// qualify; 4 lets the reference be copied but keeps unlink mode 0.
bool ClipboardRules::isCutAllowed(int valueClass, bool editable) const
{
    return editable && valueClass == ClipboardRuleTable::ReferenceValue &&
           m_table->getCopyRule(ClipboardRuleTable::ReferenceFormat, ClipboardRuleTable::ReferenceValue, true) &&
           m_table->getUnlinkMode() == 1;
}

// Needs no copy rule, since nothing goes to the clipboard.
bool ClipboardRules::isDeleteAllowed(int valueClass, bool editable) const
{
    return editable && valueClass == ClipboardRuleTable::ReferenceValue && m_table->getUnlinkMode() == 1;
}

// Paste rules have no editable key, so the target's flag is checked here.
bool ClipboardRules::isPasteAsValueAllowed(int valueClass, bool editable) const
{
    return editable && m_table->getPasteRule(ClipboardRuleTable::ValueFormat, valueClass);
}

bool ClipboardRules::isPasteAsReferenceAllowed(int valueClass, bool editable) const
{
    return editable && m_table->getPasteRule(ClipboardRuleTable::ReferenceFormat, valueClass);
}

bool ClipboardRules::isUnsetToEmpty() const
{
    return m_table->getBehaviour() == 5;
}

} // namespace kvo::ui::qt::base
