// kvo/iid.cpp
#include "kvo/iid.h"

#include <atomic>

namespace kvo {

namespace {
std::atomic<uint64_t> counter{1};
}

Iid::Iid() : m_value(++counter) {}

} // namespace kvo
