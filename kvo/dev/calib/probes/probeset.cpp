// kvo/dev/calib/probes/probeset.cpp
#include "kvo/dev/calib/probes/probeset.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/stringconverter.h"

namespace kvo::dev::calib {

namespace {

// Holds the settings of a probe set as named elements and keeps the probe count in step with one
// text key per probe. setDefaults creates the count as 0 and lets setNumberOfProbes raise it,
// which creates the keys; getProbeText and fill_L build the same keys to read the texts back. The
// count element has to exist before setNumberOfProbes runs, because that method reads the old
// count first.
constexpr unsigned int DefaultNumberOfProbes = 6;

} // namespace

ProbeSet::ProbeSet(const ProbeSet& source, base::CopyInfo* info) : Element(source, info), m_modules(source.m_modules)
{
}

ProbeSet::~ProbeSet() = default;

uint32_t ProbeSet::getUid() const
{
    return Uid::ProbeSet;
}

bool ProbeSet::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ProbeSet || Element::isSubclassOf(uid);
}

std::wstring ProbeSet::getClassName() const
{
    return L"ProbeSet";
}

const std::wstring& ProbeSet::keyNetwork()
{
    static const std::wstring key = L"Network";
    return key;
}

const std::wstring& ProbeSet::keyUseHighResolution()
{
    static const std::wstring key = L"Use high resolution";
    return key;
}

const std::wstring& ProbeSet::keyNumberOfProbes()
{
    static const std::wstring key = L"Number of Probes";
    return key;
}

std::wstring ProbeSet::getProbeKey(unsigned int number)
{
    return StringConverter::format(L"DigitalProbe %1", StringConverter::uintToWString(number));
}

base::SmartItem<base::Customizable> ProbeSet::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new ProbeSet(*this, info));
}

std::wstring ProbeSet::getDefaultElementName_L() const
{
    return L"Probe Set";
}

void ProbeSet::setDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    addUInt(keyNetwork(), 0, none);
    addBool(keyUseHighResolution(), false, none);
    addUInt(keyNumberOfProbes(), 0, none);
    setActive(true);

    base::WriteLockGuard guard(*this);
    // Growing from 0 makes the add loop run for probes 1 to 6, so the count and the keys come from
    // one place.
    setNumberOfProbes(DefaultNumberOfProbes, none);
    guard.end();
}

void ProbeSet::setNumberOfProbes(unsigned int count, const kvo::Iid& originator)
{
    const kvo::Iid none = kvo::Iid::none();
    // Read before the new count is stored, since the old one decides which loop runs: from 6 to 8
    // the first adds keys 7 and 8, from 6 to 4 the second removes 5 and 6.
    const unsigned int old = getUInt(keyNumberOfProbes());
    setUIntAndNotify(keyNumberOfProbes(), count, originator);
    // Counted in 64 bits so that the largest count cannot wrap the loops.
    for (uint64_t number = uint64_t{old} + 1; number <= count; ++number)
        addWString(getProbeKey(static_cast<unsigned int>(number)), std::wstring(), none);
    for (uint64_t number = uint64_t{count} + 1; number <= old; ++number)
        remove(getProbeKey(static_cast<unsigned int>(number)), none);
}

std::wstring ProbeSet::getProbeText(unsigned int position)
{
    return getWString(getProbeKey(position + 1));
}

void ProbeSet::fill_L(base::Writer& writer)
{
    // Read once, so the number written and the number of texts that follow it agree.
    const unsigned int count = getUInt(keyNumberOfProbes());
    writer << L"ProbeSet";
    writer << L"\t" << getUInt(keyNetwork());
    writer << L"\t" << getBool(keyUseHighResolution());
    writer << L"\t" << count;
    for (uint64_t number = 1; number <= count; ++number)
        writer << L"\t" << getWString(getProbeKey(static_cast<unsigned int>(number)));
    writer << L"\r\n";
}

} // namespace kvo::dev::calib
