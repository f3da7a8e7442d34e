// kvo/mch/cmm/distribution.cpp
#include "kvo/mch/cmm/distribution.h"

#include "kvo/geom/trg/videostyle.h"

namespace kvo::mch::cmm {

// Gives every shape record its common identity and appends the elements shared by all shapes,
// after the counts that the shape's own initialize() in the header has already put in.
uint32_t Distribution::getUid() const
{
    return Uid::Distribution;
}

bool Distribution::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Distribution || Structured::isSubclassOf(uid);
}

std::wstring Distribution::getClassName() const
{
    return L"Distribution";
}

const std::wstring& Distribution::keyNoTouchMargin()
{
    static const std::wstring key = L"NoTouchMargin";
    return key;
}

const std::wstring& Distribution::keyType()
{
    static const std::wstring key = L"Type";
    return key;
}

const std::wstring& Distribution::keySpacing()
{
    static const std::wstring key = L"Spacing";
    return key;
}

void Distribution::initialize(double noTouchMargin, unsigned type, double spacing)
{
    // Clamped in place before it is stored: a spacing of 5000 goes in as 1000, and 0.01 as 0.1.
    geom::trg::clampScale(spacing);
    addPositiveLength(keyNoTouchMargin(), noTouchMargin, kvo::Iid::none());
    addUInt(keyType(), type, kvo::Iid::none());
    addPositiveLength(keySpacing(), spacing, kvo::Iid::none());
    // Marked last, when the record has its counts and all three common elements.
    setInitialized();
}

} // namespace kvo::mch::cmm
