#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/os/mutex.h"

#include <string>

namespace kvo::base {

// The physical dimension that a number measures; one shared object per quantity id.
class Quantity final : public SmartBodyTmpl<kvo::os::Mutex>
{
public:
    Quantity(const Quantity&) = delete;
    Quantity& operator=(const Quantity&) = delete;

    // The name of a quantity id 0..13; other ids throw.
    static const wchar_t* getName(short id);
    std::wstring getName() const;
    short getId() const { return m_id; }

    // The one shared object of the id, made on the first request.
    static SmartItem<Quantity> get(short id);

    // Releases the registry; a later get starts a new one. Registered as exit function.
    static void cleanUpRegistry();

private:
    explicit Quantity(short id);

    short m_id;
};

} // namespace kvo::base
