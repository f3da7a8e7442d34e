// Lookup and append on large Arrays: both must stay flat per element as the Array grows.
#include "kvo/base/array/array.h"
#include "kvo/base/values/scalarvalues.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace kvo::base;

namespace {

std::vector<std::wstring> makeIdentifiers(int64_t count)
{
    std::vector<std::wstring> identifiers;
    identifiers.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        identifiers.push_back(L"element" + std::to_wstring(i));
    return identifiers;
}

// Element i gets identifier i and the value i, so identifiers must be distinct for a lookup to
// have one answer.
SmartItem<Array> makeArray(const std::vector<std::wstring>& identifiers)
{
    SmartItem<Array> array(new Array);
    for (size_t i = 0; i < identifiers.size(); ++i)
        array->addElement(new Int(static_cast<int32_t>(i)), &identifiers[i], kvo::Iid::null());
    return array;
}

void appendWithIdentifiers(benchmark::State& state)
{
    // Built ahead of the loop, so that string formatting stays out of the measured time.
    const std::vector<std::wstring> identifiers = makeIdentifiers(state.range(0));
    for (auto _ : state) {
        // The Array goes out of scope within the iteration, so its teardown is timed along with
        // the appends.
        SmartItem<Array> array = makeArray(identifiers);
        benchmark::DoNotOptimize(array->getSize());
    }
    // Counting elements rather than iterations gives a rate that can be compared directly between
    // the two sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void appendAnonymous(benchmark::State& state)
{
    for (auto _ : state) {
        SmartItem<Array> array(new Array);
        // Same loop as makeArray but with a null identifier, so the difference from
        // appendWithIdentifiers shows what identifiers cost.
        for (int64_t i = 0; i < state.range(0); ++i)
            array->addElement(new Int(static_cast<int32_t>(i)), nullptr, kvo::Iid::null());
        benchmark::DoNotOptimize(array->getSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void lookupByIdentifier(benchmark::State& state)
{
    const std::vector<std::wstring> identifiers = makeIdentifiers(state.range(0));
    const SmartItem<Array> array = makeArray(identifiers);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(array->getValue(identifiers[next]));
        // The stride shares no factor with 1000 or 100000, so every identifier is visited before
        // one repeats, and neighbours are not asked for in turn: with 1000 the walk goes 0, 919,
        // 838. A size divisible by 7919 would stay at index 0, and an empty list would divide by
        // zero.
        next = (next + 7919) % identifiers.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void indexOfIdentifier(benchmark::State& state)
{
    const std::vector<std::wstring> identifiers = makeIdentifiers(state.range(0));
    const SmartItem<Array> array = makeArray(identifiers);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(array->getIndex(identifiers[next]));
        // Same walk as in lookupByIdentifier, so the two results differ by the call and not by the
        // access pattern.
        next = (next + 7919) % identifiers.size();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(appendWithIdentifiers)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(appendAnonymous)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Each iteration is one lookup, so flat cost shows as nearly equal times for both sizes, whereas
// the append times should differ about a hundredfold.
BENCHMARK(lookupByIdentifier)->Arg(1000)->Arg(100000);
BENCHMARK(indexOfIdentifier)->Arg(1000)->Arg(100000);
