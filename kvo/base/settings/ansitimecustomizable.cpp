// kvo/base/settings/ansitimecustomizable.cpp
#include "kvo/base/settings/ansitimecustomizable.h"

#include "kvo/ansitime.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/uid.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"

#include <limits>

namespace kvo::base {

uint32_t AnsiTimeCustomizable::getUid() const
{
    return Uid::AnsiTimeCustomizable;
}

bool AnsiTimeCustomizable::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::AnsiTimeCustomizable || Structured::isSubclassOf(uid);
}

std::wstring AnsiTimeCustomizable::getClassName() const
{
    return L"AnsiTimeCustomizable";
}

SmartItem<Customizable> AnsiTimeCustomizable::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new AnsiTimeCustomizable(*this, info));
}

SmartItem<Array> AnsiTimeCustomizable::makeCopy_L()
{
    return Cast::dynamicPointerCast<AnsiTimeCustomizable>(deepCopy(false, false));
}

// One static string, built on first use, so the address that clearTime passes to notifyChange
// stays valid after the call.
const std::wstring& AnsiTimeCustomizable::keyTime()
{
    static const std::wstring key = L"Time";
    return key;
}

// "Time" is added even for an invalid time, with 0 seconds and the used flag cleared. The flag has
// to carry that difference, because 0 is itself a valid stamp, the start of 1970.
void AnsiTimeCustomizable::setTime(const kvo::AnsiTime& time)
{
    uint32_t seconds = 0;
    const bool valid = time.isValid();
    if (valid) {
        // Checked before the cast, which would wrap: 4294967296 would become 0. Throwing here
        // leaves the record untouched, as nothing has been added yet.
        if (time.getTime() > std::numeric_limits<uint32_t>::max())
            throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_setTime, CLS_AnsiTimeCustomizable));
        seconds = static_cast<uint32_t>(time.getTime());
    }
    addUInt(keyTime(), seconds, kvo::Iid::none());
    setUsed(keyTime(), valid, kvo::Iid::none());
    setInitialized();
}

void AnsiTimeCustomizable::setInvalidTime()
{
    // -1 is the same invalid value that getTime returns when no time is set.
    setTime(kvo::AnsiTime(-1));
}

void AnsiTimeCustomizable::clearTime(const kvo::Iid& originator)
{
    WriteLockGuard guard(*this);
    // A second call in a row finds the flag cleared and announces nothing. Only the flag is
    // changed here; no new seconds are written.
    if (isUsed(keyTime())) {
        setUsed(keyTime(), false, originator);
        notifyChange(originator, &keyTime(), 0, true);
    }
    guard.end();
}

kvo::AnsiTime AnsiTimeCustomizable::getTime() const
{
    ReadLockGuard guard(*this);
    // The cast drops const so that isUsed and getUInt can be called; this method itself sets
    // nothing.
    auto* self = const_cast<AnsiTimeCustomizable*>(this);
    if (!self->isUsed(keyTime()))
        return kvo::AnsiTime(-1);
    // Widening from unsigned 32 bits keeps large stamps positive: 4294967295 stays that number and
    // doesn't turn into -1, the invalid time.
    return kvo::AnsiTime(static_cast<int64_t>(self->getUInt(keyTime())));
}

SmartItem<SummaryFormat> AnsiTimeCustomizable::getSummaryFormat_L() const
{
    auto* self = const_cast<AnsiTimeCustomizable*>(this);
    if (!self->isUsed(keyTime()))
        return SmartItem<SummaryFormat>(new SummaryFormat(kvo::toNoTranslateText(L"-")));
    // The time is written into the text itself, so each call builds a new format for the current
    // value.
    const kvo::AnsiTime time(static_cast<int64_t>(self->getUInt(keyTime())));
    return SmartItem<SummaryFormat>(new SummaryFormat(time.toText(L"%Y-%m-%dT%H:%M:%S")));
}

void AnsiTimeCustomizable::fillParameterSet_L(const ParameterOptions&, ParameterSet& set,
                                              const kvo::Iid& originator) const
{
    // The flags are fixed to false, so the options have no influence. The upper limit equals the
    // largest value setTime stores.
    set.addParameter(SmartItem<Parameter>(new UIntParameter(keyTime(), L"Time", false, false, std::wstring(),
                                                            std::wstring(), std::wstring(), SmartItem<Unit>(),
                                                            IntegerNumberParameter::DecimalFormat, 0, 0,
                                                            std::numeric_limits<uint32_t>::max())),
                     originator);
}

} // namespace kvo::base
