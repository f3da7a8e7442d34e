// kvo/dev/calib/tables/translationtable2.cpp
#include "kvo/dev/calib/tables/translationtable2.h"

#include "kvo/dev/calib/compat/basetable.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/log.h"
#include "kvo/logitem.h"

namespace kvo::dev::calib {

namespace {

// Converts first-generation tables into the static and hysteresis line tables of the second
// generation. Both parts pass through assignPart, which replaces or clears the samples and then
// adds the source's line. The import from two sources takes its result from the video data and
// uses the touch data only for comparison.
void assignPart(LineTable2& target, const BaseTable& source, const std::vector<double>& samples,
                const math::LinearFunction& line)
{
    if (source.hasSamples())
        target.set(source.getFirstPosition(), source.getIncrement(), samples);
    else
        target.clear();
    target.add(line);
}

void logInconsistentImport()
{
    const LogItem item(LogText(msg::ImportedTouchAndVideoDataInconsistent),
                       KVO_HERE(FNC_import, CLS_TranslationTable2), LogType::Error, nullptr, LogImportance::Normal,
                       std::wstring());
    Log::write(item);
}

} // namespace

void assignStaticPart(LineTable2& target, const BaseTable& source)
{
    assignPart(target, source, source.getStaticSamples(), source.getStaticLine());
}

void assignHysteresisPart(LineTable2& target, const BaseTable& source)
{
    assignPart(target, source, source.getHysteresisSamples(), source.getHysteresisLine());
}

uint32_t TranslationTable2::getUid() const
{
    return Uid::TranslationTable2;
}

bool TranslationTable2::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::TranslationTable2 || BaseTable2::isSubclassOf(uid);
}

std::wstring TranslationTable2::getClassName() const
{
    return L"TranslationTable2";
}

base::SmartItem<base::Storable> TranslationTable2::createClone() const
{
    return base::SmartItem<base::Storable>(new TranslationTable2(*this));
}

bool TranslationTable2::import(const BaseTable& source)
{
    assignStaticPart(m_static, source);
    assignHysteresisPart(m_hysteresis, source);
    // With a single source there is nothing to compare, so the import cannot be inconsistent.
    return true;
}

bool TranslationTable2::import(const BaseTable& touch, const BaseTable& video)
{
    bool consistent = true;
    // A scratch table receives the touch data in the same converted form, so that isEqual compares
    // like with like.
    LineTable2 fromTouch;
    assignStaticPart(fromTouch, touch);
    assignStaticPart(m_static, video);
    // The video part is already in place here, so a difference is reported but does not undo the
    // import.
    if (!fromTouch.isEqual(m_static)) {
        logInconsistentImport();
        consistent = false;
    }
    // The hysteresis part is converted and compared even after a static mismatch, so one import
    // can log two errors.
    assignHysteresisPart(fromTouch, touch);
    assignHysteresisPart(m_hysteresis, video);
    if (!fromTouch.isEqual(m_hysteresis)) {
        logInconsistentImport();
        consistent = false;
    }
    return consistent;
}

} // namespace kvo::dev::calib
