// kvo/base/summaries/customizablesummary.cpp: the summary format of settings objects.
#include "kvo/base/settings/customizable.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/base/summaries/summaryformat.h"

namespace kvo::base {

SmartItem<SummaryFormat> Customizable::getSummaryFormat() const
{
    ReadLockGuard guard(*this);
    return getSummaryFormat_L();
}

SmartItem<SummaryFormat> Customizable::getSummaryFormat_L() const
{
    return {};
}

} // namespace kvo::base
