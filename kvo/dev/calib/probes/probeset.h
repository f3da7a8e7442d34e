// kvo/dev/calib/probes/probeset.h
#pragma once

#include "kvo/base/collections/element.h"
#include "kvo/dev/instr/dpr/orbitmodule.h"

namespace kvo::dev::calib {

// The digital probes a calibration tool reads: the probe network they sit on ("Network"),
// whether they run in high resolution ("Use high resolution"), the number of probe positions
// ("Number of Probes") and one text per probe ("DigitalProbe 1" ...). The Orbit modules of the
// set live in memory only: a copy copies them, the stored form leaves them out.
class ProbeSet : public base::Element
{
public:
    ProbeSet() = default;
    ProbeSet(const ProbeSet& source, base::CopyInfo* info);
    ~ProbeSet() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyNetwork();
    static const std::wstring& keyUseHighResolution();
    static const std::wstring& keyNumberOfProbes();
    // "DigitalProbe 1" for probe number 1; numbers count from 1, without leading zeros.
    static std::wstring getProbeKey(unsigned int number);

    // Gives a new, empty set its elements: network 0, low resolution, six probes without texts.
    void setDefaults();
    // With the write lock held: sets "Number of Probes" (announced first, with the originator),
    // then appends the missing probe keys with empty texts or removes the surplus ones in
    // ascending order. The texts of the probes that stay are kept.
    void setNumberOfProbes(unsigned int count, const kvo::Iid& originator);
    // The text of the probe at the position counted from 0.
    std::wstring getProbeText(unsigned int position);

    const instr::dpr::OrbitModuleVector& getModules() const { return m_modules; }
    instr::dpr::OrbitModuleVector& getModules() { return m_modules; }

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // "Probe Set".
    std::wstring getDefaultElementName_L() const override;
    // One line: "ProbeSet", the network, the resolution flag, the number of probes and the
    // probe texts, TAB-separated, then CR LF.
    void fill_L(base::Writer& writer) override;

private:
    instr::dpr::OrbitModuleVector m_modules;
};

} // namespace kvo::dev::calib
