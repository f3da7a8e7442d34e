// kvo/dev/instr/dpr/orbitmodule.h
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/os/mutex.h"

namespace kvo::dev::instr::dpr {

// One read-out module of an Orbit probe network, as the network's driver describes it. The
// calibration data only keep and copy modules; what the fields mean is the driver's business,
// so they are held as the driver gives them, by position and width.
class OrbitModule : public base::SmartBodyTmpl<kvo::os::Mutex>
{
public:
    struct Data
    {
        uint32_t number1 = 0;
        uint32_t number2 = 0;
        uint8_t byte3 = 0;
        uint32_t number4 = 0;
        uint32_t number5 = 0;
        std::wstring text6;
        uint32_t number7 = 0;
        uint32_t number8 = 0;
        uint8_t byte9 = 0;
        uint8_t byte10 = 0;
        uint8_t byte11 = 0;
        uint32_t number12 = 0;
        uint32_t number13 = 0;
        double real14 = 0.0;
        double real15 = 0.0;
        uint32_t numbers16to20[5] = {0, 0, 0, 0, 0};
        std::wstring text21;
        std::wstring text22;
        uint32_t number23 = 0;

        bool operator==(const Data& other) const;
        bool operator!=(const Data& other) const { return !(*this == other); }
    };

    OrbitModule() = default;
    explicit OrbitModule(const Data& data) : m_data(data) {}
    // Copies the data; the copy has a lock and a reference count of its own.
    OrbitModule(const OrbitModule& source) = default;
    OrbitModule& operator=(const OrbitModule&) = delete;
    ~OrbitModule() override;

    const Data& getData() const { return m_data; }
    void setData(const Data& data) { m_data = data; }

private:
    Data m_data;
};

// The modules of a probe set. A copy holds copies of the source's modules, never the same ones.
class OrbitModuleVector : public std::vector<base::SmartItem<OrbitModule>>
{
public:
    OrbitModuleVector() = default;
    // An empty entry of the source raises the fatal exception of an empty pointer.
    OrbitModuleVector(const OrbitModuleVector& source);
    OrbitModuleVector& operator=(const OrbitModuleVector& source);
    virtual ~OrbitModuleVector();
};

} // namespace kvo::dev::instr::dpr
