// kvo/base/summaries/summaryformatgroup.h
#pragma once

#include <cstdint>

namespace kvo::base {

// A unit group of a summary format. Unit mode 0: every number shows its own unit; 1: a common
// unit is offered even when the numbers' units differ; other modes: a common unit is offered
// only while every number of the group has the same unit.
class SummaryFormatGroup
{
public:
    SummaryFormatGroup(int id, int unitMode) : m_id(id), m_unitMode(unitMode) {}

    int getId() const { return m_id; }
    int getUnitMode() const { return m_unitMode; }

private:
    int m_id;
    int m_unitMode;
};

// The state of one unit group while a summary is rendered.
class SummaryFormatGroupData
{
public:
    SummaryFormatGroupData() = default;
    explicit SummaryFormatGroupData(const SummaryFormatGroup* group)
        : m_unitPerValue(group->getUnitMode() == 0), m_group(group) {}

    // True when each value shows its own unit.
    bool isUnitPerValue() const { return m_unitPerValue; }
    void setUnitPerValue(bool unitPerValue) { m_unitPerValue = unitPerValue; }
    int16_t getUnitId() const { return m_unitId; }
    int16_t getQuantityId() const { return m_quantityId; }
    void setUnit(int16_t unitId, int16_t quantityId)
    {
        m_unitId = unitId;
        m_quantityId = quantityId;
    }
    const SummaryFormatGroup* getGroup() const { return m_group; }

    // A unit argument may show one unit for the whole group.
    bool canShowCommonUnit() const { return !m_unitPerValue || (m_group && m_group->getUnitMode() == 1); }

private:
    bool m_unitPerValue = true;
    int16_t m_unitId = 0;
    int16_t m_quantityId = 0;
    const SummaryFormatGroup* m_group = nullptr;
};

} // namespace kvo::base
