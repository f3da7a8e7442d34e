#include "kvo/iid.h"

#include <atomic>
#include <limits>

#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/stringconverter.h"
#include "kvo/tempvalue.h"

namespace kvo {

namespace {

// Constant-initialised, so it is ready before any start-up code draws an identity.
std::atomic<uint64_t> s_counter{1};

// Set while this thread builds the overflow exception: the log item inside it takes an Iid of
// its own, which must not fail again (that would never end).
thread_local bool s_raisingOverflow = false;

} // namespace

Iid::Iid()
{
    // Test, increment and read in one step: the counter never passes its largest value.
    uint64_t current = s_counter.load();
    do {
        if (current == std::numeric_limits<uint64_t>::max()) {
            if (s_raisingOverflow) {
                m_value = 0;  // the null identity: names nobody
                return;
            }
            // Thrown from the prvalue, so no copy of the item is made outside the guard.
            TempValue<bool> raising(s_raisingOverflow, true);
            throw makeException(msg::UnableToGenerateAnIid, KVO_HERE(FNC_Iid, CLS_Iid));
        }
    } while (!s_counter.compare_exchange_weak(current, current + 1));
    m_value = current + 1;
}

std::wstring Iid::getNumberText() const
{
    return StringConverter::uint64ToWString(m_value);
}

std::wstring Iid::toWString() const
{
    return StringConverter::format(L"Iid(%1)", getNumberText());
}

uint64_t Iid::exchangeCounter(uint64_t value)
{
    return s_counter.exchange(value);
}

} // namespace kvo
