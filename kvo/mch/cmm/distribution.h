// kvo/mch/cmm/distribution.h
#pragma once

#include "kvo/base/settings/structured.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// How the points of a probed feature are distributed. Every record holds its shape's counts
// first, then "NoTouchMargin" (a positive length), "Type" and "Spacing" (a positive length).
// Never created by itself.
class Distribution : public base::Structured
{
public:
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Appends the three common elements, the spacing kept within 0.1 .. 1000, and marks the
    // record initialised.
    void initialize(double noTouchMargin, unsigned type, double spacing);

    static const std::wstring& keyNoTouchMargin();
    static const std::wstring& keyType();
    static const std::wstring& keySpacing();

protected:
    Distribution() = default;
    Distribution(const Distribution& source, base::CopyInfo* info) : Structured(source, info) {}
};

// A count of a shape with its default ("Number" 3).
struct DistributionCount
{
    const wchar_t* key;
    uint32_t defaultValue;
};

// What every shape shares: its identity, a copy of its own class and its initialisation. The
// shape names its ClassUid, ClassName, DefaultSpacing and Counts.
template <typename Shape>
class DistributionShape : public Distribution
{
public:
    uint32_t getUid() const override { return Shape::ClassUid; }
    bool isSubclassOf(uint32_t uid) const override { return uid == Shape::ClassUid || Distribution::isSubclassOf(uid); }
    std::wstring getClassName() const override { return Shape::ClassName; }

    // The counts with their defaults, then the common elements with margin 0, type 0 and the
    // shape's default spacing.
    void initialize()
    {
        for (const DistributionCount& count : Shape::Counts)
            addUInt(count.key, count.defaultValue, kvo::Iid::none());
        Distribution::initialize(0.0, 0, Shape::DefaultSpacing);
    }
    using Distribution::initialize;

protected:
    DistributionShape() = default;
    DistributionShape(const DistributionShape& source, base::CopyInfo* info) : Distribution(source, info) {}

    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override
    {
        return base::SmartItem<base::Customizable>(new Shape(static_cast<const Shape&>(*this), info));
    }
};

class LineDistribution : public DistributionShape<LineDistribution>
{
public:
    static constexpr uint32_t ClassUid = Uid::LineDistribution;
    static constexpr const wchar_t* ClassName = L"LineDistribution";
    static constexpr double DefaultSpacing = 1.0;
    static constexpr DistributionCount Counts[] = {{L"Number", 3}};

    LineDistribution() = default;
    LineDistribution(const LineDistribution& source, base::CopyInfo* info) : DistributionShape(source, info) {}
};

class CircleDistribution : public DistributionShape<CircleDistribution>
{
public:
    static constexpr uint32_t ClassUid = Uid::CircleDistribution;
    static constexpr const wchar_t* ClassName = L"CircleDistribution";
    static constexpr double DefaultSpacing = 1.0;
    static constexpr DistributionCount Counts[] = {{L"Number", 4}};

    CircleDistribution() = default;
    CircleDistribution(const CircleDistribution& source, base::CopyInfo* info) : DistributionShape(source, info) {}
};

// A grid of rows and columns.
class PlaneDistribution : public DistributionShape<PlaneDistribution>
{
public:
    static constexpr uint32_t ClassUid = Uid::PlaneDistribution;
    static constexpr const wchar_t* ClassName = L"PlaneDistribution";
    static constexpr double DefaultSpacing = 1.0;
    static constexpr DistributionCount Counts[] = {{L"Rows", 2}, {L"Columns", 2}};

    PlaneDistribution() = default;
    PlaneDistribution(const PlaneDistribution& source, base::CopyInfo* info) : DistributionShape(source, info) {}
};

// Points on a number of circles.
class CylinderDistribution : public DistributionShape<CylinderDistribution>
{
public:
    static constexpr uint32_t ClassUid = Uid::CylinderDistribution;
    static constexpr const wchar_t* ClassName = L"CylinderDistribution";
    static constexpr double DefaultSpacing = 2.0;
    static constexpr DistributionCount Counts[] = {{L"Circles", 2}, {L"Number", 3}};

    CylinderDistribution() = default;
    CylinderDistribution(const CylinderDistribution& source, base::CopyInfo* info) : DistributionShape(source, info) {}
};

class ConeDistribution : public DistributionShape<ConeDistribution>
{
public:
    static constexpr uint32_t ClassUid = Uid::ConeDistribution;
    static constexpr const wchar_t* ClassName = L"ConeDistribution";
    static constexpr double DefaultSpacing = 2.0;
    static constexpr DistributionCount Counts[] = {{L"Circles", 2}, {L"Number", 3}};

    ConeDistribution() = default;
    ConeDistribution(const ConeDistribution& source, base::CopyInfo* info) : DistributionShape(source, info) {}
};

class SphereDistribution : public DistributionShape<SphereDistribution>
{
public:
    static constexpr uint32_t ClassUid = Uid::SphereDistribution;
    static constexpr const wchar_t* ClassName = L"SphereDistribution";
    static constexpr double DefaultSpacing = 2.0;
    static constexpr DistributionCount Counts[] = {{L"Circles", 1}, {L"Number", 4}};

    SphereDistribution() = default;
    SphereDistribution(const SphereDistribution& source, base::CopyInfo* info) : DistributionShape(source, info) {}
};

} // namespace kvo::mch::cmm
