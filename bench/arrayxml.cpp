// Writing and reading an Array tree of 100,000 elements as Array XML.
#include <benchmark/benchmark.h>

#include "bench/arraytree.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/util/arrayxml.h"

namespace {

using kvo::base::Array;
using kvo::base::SmartItem;

// 1,000 groups: 100,000 elements.
SmartItem<Array> makeTree()
{
    // Each group counts once in the root and holds 99 values: 1,000 * (1 + 99) = 100,000.
    return makeBenchTree(1000);
}

SmartItem<kvo::base::MemoryStream> writeTree(const SmartItem<Array>& root)
{
    SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(1 << 24));
    kvo::VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<kvo::base::StreamBase>(stream), root);
    return stream;
}

void BM_WriteArrayXml(benchmark::State& state)
{
    // One tree serves all iterations, so only the writing is measured, not the building.
    const SmartItem<Array> root = makeTree();
    uint64_t bytes = 0;
    for (auto _ : state) {
        SmartItem<kvo::base::MemoryStream> stream = writeTree(root);
        // Summed over the iterations because SetBytesProcessed expects the total for the whole
        // run, not the size of one document.
        bytes += stream->getDataSize();
        benchmark::DoNotOptimize(stream->getData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_ReadArrayXml(benchmark::State& state)
{
    // The document is written once, before timing starts, and stays alive for the whole loop, as
    // each iteration's stream is built on its data.
    const SmartItem<kvo::base::MemoryStream> document = writeTree(makeTree());
    const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
    uint64_t bytes = 0;
    for (auto _ : state) {
        // A fresh stream per iteration makes each read start at the beginning of the document.
        SmartItem<kvo::base::StreamBase> stream(
            new kvo::base::ConstMemoryStream(document->getData(), document->getDataSize()));
        // The tree is local to the iteration, so releasing it is part of the measured time.
        SmartItem<Array> root = kvo::util::readArrayFromXml(stream, 0, handler.get(), nullptr, nullptr);
        benchmark::DoNotOptimize(root.get());
        bytes += document->getDataSize();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

} // namespace

BENCHMARK(BM_WriteArrayXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadArrayXml)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
