// kvo/base/array/arraychange.h
#pragma once

#include "kvo/base/events/compositenotification.h"
#include "kvo/base/values/multidouble.h"

#include <memory>
#include <string>

namespace kvo::base {

// The notification an Array sends for each change of its elements.
class ArrayChange : public CompositeNotification
{
public:
    enum Kind : int {
        General = 0,
        Add = 1,
        Insert = 2,
        Value = 3,
        Quantity = 4,
        Remove = 5,
        Type = 6,
        SwapArrayElements = 7,
        Id = 8,
        TypeConversionMode = 9,
        Size = 10,
        Clear = 11,
        Update = 12,
        Link = 13,
        Unlink = 14,
        Current = 15,
        Flags = 16,
        MultiValue = 17,
        Request = 18,
    };

    // Identifiers and the multi-value are copied; null means absent.
    ArrayChange(int kind, const kvo::Iid& sender, const kvo::Iid& originator, bool needsAdjustment,
                const MultiDouble* multiValue = nullptr);
    ArrayChange(int kind, const kvo::Iid& sender, int index1, int index2, const kvo::Iid& originator);
    ArrayChange(int kind, const kvo::Iid& sender, int index1, const std::wstring* id1, const kvo::Iid& originator,
                const MultiDouble* multiValue = nullptr);
    ArrayChange(int kind, const kvo::Iid& sender, int index1, const std::wstring* id1, const std::wstring* id2,
                const kvo::Iid& originator);
    // The copy has no multi-value.
    ArrayChange(const ArrayChange& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    ArrayChange* createClone() const override;
    void dump(Writer& writer) const override;

    int getKind() const { return m_kind; }
    int getIndex1() const { return m_index1; }
    int getIndex2() const { return m_index2; }
    // Null when absent.
    const std::wstring* getId1() const { return m_id1.get(); }
    const std::wstring* getId2() const { return m_id2.get(); }
    const MultiDouble* getMultiValue() const { return m_multiValue.get(); }
    bool needsAdjustment() const { return m_needsAdjustment; }

    // Used by the element node that relays a change meant for its link children.
    void setIndex1(int index) { m_index1 = index; }
    void setId1(const std::wstring& id) { m_id1.reset(new std::wstring(id)); }
    void setNeedsAdjustment(bool needsAdjustment) { m_needsAdjustment = needsAdjustment; }

    // "Add", "Size", ...; null for a kind outside the table.
    static const char* getKindName(int kind);

private:
    int m_kind;
    int m_index1 = -1;
    int m_index2 = -1;
    std::unique_ptr<std::wstring> m_id1;
    std::unique_ptr<std::wstring> m_id2;
    bool m_needsAdjustment = false;
    std::unique_ptr<MultiDouble> m_multiValue;
};

} // namespace kvo::base
