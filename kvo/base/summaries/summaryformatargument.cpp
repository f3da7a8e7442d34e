// kvo/base/summaries/summaryformatargument.cpp
#include "kvo/base/summaries/summaryformatargument.h"

#include "kvo/base/uid.h"

namespace kvo::base {

uint32_t SummaryFormatArgument::getUid() const { return Uid::SummaryFormatArgument; }
// Ends the chain of subclass tests: the derived classes check their own id and then ask this one.
bool SummaryFormatArgument::isSubclassOf(uint32_t uid) const { return uid == Uid::SummaryFormatArgument; }
std::wstring SummaryFormatArgument::getClassName() const { return L"SummaryFormatArgument"; }

uint32_t SummaryFormatParameter::getUid() const { return Uid::SummaryFormatParameter; }
bool SummaryFormatParameter::isSubclassOf(uint32_t uid) const
{
    // Answers true for its own id and for the base id, and false for the sibling kinds.
    return uid == Uid::SummaryFormatParameter || SummaryFormatArgument::isSubclassOf(uid);
}
std::wstring SummaryFormatParameter::getClassName() const { return L"SummaryFormatParameter"; }

uint32_t SummaryFormatListSeparator::getUid() const { return Uid::SummaryFormatListSeparator; }
bool SummaryFormatListSeparator::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::SummaryFormatListSeparator || SummaryFormatArgument::isSubclassOf(uid);
}
std::wstring SummaryFormatListSeparator::getClassName() const { return L"SummaryFormatListSeparator"; }

uint32_t SummaryFormatUnit::getUid() const { return Uid::SummaryFormatUnit; }
bool SummaryFormatUnit::isSubclassOf(uint32_t uid) const
{
    // SummaryFormat::render casts an argument statically to SummaryFormatUnit on the strength of
    // this answer alone. Each kind therefore needs a uid of its own; a shared one would send an
    // object through the wrong cast.
    return uid == Uid::SummaryFormatUnit || SummaryFormatArgument::isSubclassOf(uid);
}
std::wstring SummaryFormatUnit::getClassName() const { return L"SummaryFormatUnit"; }

uint32_t SummaryFormatTimeStamp::getUid() const { return Uid::SummaryFormatTimeStamp; }
bool SummaryFormatTimeStamp::isSubclassOf(uint32_t uid) const
{
    // Time stamps are the last kind that render tests for. An argument that fails all its tests
    // yields an empty text.
    return uid == Uid::SummaryFormatTimeStamp || SummaryFormatArgument::isSubclassOf(uid);
}
std::wstring SummaryFormatTimeStamp::getClassName() const { return L"SummaryFormatTimeStamp"; }

} // namespace kvo::base
