// kvo/base/storage/allocationguard.h
#pragma once

#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"

#include <new>
#include <stdexcept>

namespace kvo::base {

// Runs a reader of outside data: memory that runs out on what it reads is a failure of the
// read ("Error allocating memory." at the reader's place), never std::bad_alloc.
template <class Read>
decltype(auto) guardAllocation(const LogLocation& location, Read&& read)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw makeException(msg::ErrorAllocatingMemory, location);
    } catch (const std::length_error&) {
        throw makeException(msg::ErrorAllocatingMemory, location);
    }
}

} // namespace kvo::base
