// kvo/ui/qt/base/parametertable/clipboardrules.h
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace kvo::base {
class ValueType;
}

namespace kvo::ui::qt::base {

// What may be copied from and pasted into a parameter value under one transferable-data
// behaviour. An entry that is absent is not allowed.
class ClipboardRuleTable
{
public:
    enum Format : int { TextFormat = 0, ReferenceFormat = 1, ValueFormat = 2 };
    enum ValueClass : int { EmptyValue = 0, ReferenceValue = 1, OtherValue = 2 };

    // Behaviours outside 0 to 6 get the empty table of behaviour 0.
    explicit ClipboardRuleTable(int behaviour);

    int getBehaviour() const { return m_behaviour; }
    // The rule for copying in the format from a value of the class; editable is the source
    // parameter's flag.
    bool getCopyRule(int format, int valueClass, bool editable) const;
    // The rule for pasting in the format into a target that holds a value of the class.
    bool getPasteRule(int format, int valueClass) const;
    // 1 allows cutting and deleting references; 0 and 2 do not.
    int getUnlinkMode() const { return m_unlinkMode; }

private:
    void allowCopy(int format, int valueClass, bool editable);
    void allowCopy(int format, int valueClass);
    void allowPaste(int format, int valueClass);

    int m_behaviour;
    std::map<std::tuple<int, int, bool>, bool> m_copyRules;
    std::map<std::pair<int, int>, bool> m_pasteRules;
    int m_unlinkMode = 0;
};

// The rules of one behaviour, answered for a value and the parameter's editable flag.
class ClipboardRules
{
public:
    explicit ClipboardRules(int behaviour);
    ClipboardRules(const ClipboardRules&) = delete;
    ClipboardRules& operator=(const ClipboardRules&) = delete;
    ~ClipboardRules();

    // The process-wide rules of the behaviour: one instance for each of 0 to 6 and one shared by
    // every other number, each made on its first request.
    static ClipboardRules& getInstance(int behaviour);

    // The class of a value: empty (Nil, also no value at all), reference, or any other.
    static int getValueClass(const kvo::base::ValueType* value);

    const ClipboardRuleTable& getTable() const { return *m_table; }

    bool isCopyAllowed(int valueClass, bool editable) const;
    bool isCopyAsReferenceAllowed(int valueClass, bool editable) const;
    bool isCopyAsValueAllowed(int valueClass, bool editable) const;
    bool isCopyAsTextAllowed(int valueClass, bool editable) const;
    bool isCutAllowed(int valueClass, bool editable) const;
    bool isDeleteAllowed(int valueClass, bool editable) const;
    // valueClass is that of the value the target holds now.
    bool isPasteAsValueAllowed(int valueClass, bool editable) const;
    bool isPasteAsReferenceAllowed(int valueClass, bool editable) const;
    // Removing a value leaves the element empty instead of resetting it.
    bool isUnsetToEmpty() const;

private:
    std::unique_ptr<ClipboardRuleTable> m_table;
};

} // namespace kvo::ui::qt::base
