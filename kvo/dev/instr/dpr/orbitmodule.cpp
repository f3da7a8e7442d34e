// kvo/dev/instr/dpr/orbitmodule.cpp
#include "kvo/dev/instr/dpr/orbitmodule.h"

#include <algorithm>

namespace kvo::dev::instr::dpr {

// Compares module data field by field and gives the module vector deep copies. The vector's copy
// constructor makes a new module for each entry, and its assignment builds on that constructor.
bool OrbitModule::Data::operator==(const Data& other) const
{
    return number1 == other.number1 && number2 == other.number2 && byte3 == other.byte3 && number4 == other.number4
           && number5 == other.number5 && text6 == other.text6 && number7 == other.number7 && number8 == other.number8
           && byte9 == other.byte9 && byte10 == other.byte10 && byte11 == other.byte11 && number12 == other.number12
           && number13 == other.number13 && real14 == other.real14 && real15 == other.real15
           && std::equal(std::begin(numbers16to20), std::end(numbers16to20), std::begin(other.numbers16to20))
           && text21 == other.text21 && text22 == other.text22 && number23 == other.number23;
}

OrbitModule::~OrbitModule() = default;

// The base starts empty instead of being copied from the source, because copying the smart
// pointers would share the modules.
OrbitModuleVector::OrbitModuleVector(const OrbitModuleVector& source) : std::vector<base::SmartItem<OrbitModule>>()
{
    reserve(source.size());
    for (const base::SmartItem<OrbitModule>& module : source)
        push_back(base::SmartItem<OrbitModule>(new OrbitModule(*module)));
}

OrbitModuleVector& OrbitModuleVector::operator=(const OrbitModuleVector& source)
{
    if (this != &source) {
        // The copy is complete before the swap, so an exception while copying leaves the target
        // unchanged. The old modules are released with the local vector.
        OrbitModuleVector copy(source);
        swap(copy);
    }
    return *this;
}

OrbitModuleVector::~OrbitModuleVector() = default;

} // namespace kvo::dev::instr::dpr
