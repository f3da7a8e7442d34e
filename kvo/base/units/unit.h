#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/os/mutex.h"

#include <string>

namespace kvo::base {

// An immutable, shared unit of one quantity. A number x in the unit stands for
// x * factor + offset in the scale of its quantity's unit table.
class Unit : public SmartBodyTmpl<kvo::os::Mutex>
{
public:
    static constexpr unsigned char None = 255; // precision or rounding not set

    Unit() = default;
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    virtual bool isReference() const { return false; }
    virtual short getId() const = 0;
    virtual short getQuantityId() const = 0;
    virtual unsigned char getPrecision() const = 0;
    virtual unsigned char getRounding() const = 0;
    virtual const std::wstring& getSymbol(bool withSeparator) const = 0;
    virtual const std::wstring& getUnitName() const = 0;
    virtual const std::wstring& getUnitsName() const = 0;
    virtual const std::wstring& getAbbreviation() const = 0;
    virtual double getOffset() const = 0;
    virtual double getFactor() const = 0;
    virtual std::wstring dump() const = 0;
};

} // namespace kvo::base
