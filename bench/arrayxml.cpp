// Writing and reading an Array tree of 100,000 elements as Array XML.
#include <benchmark/benchmark.h>

#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/iid.h"
#include "kvo/util/arrayxml.h"

namespace {

using kvo::base::Array;
using kvo::base::SmartItem;

// 1,000 nested Arrays of 99 values each (a double, a long and a text in turn) under a root:
// 100,000 elements in all.
SmartItem<Array> makeTree()
{
    SmartItem<Array> root(new Array());
    for (int group = 0; group < 1000; ++group) {
        SmartItem<Array> child(new Array());
        for (int i = 0; i < 99; ++i) {
            const std::wstring id = L"v" + std::to_wstring(i);
            kvo::base::ValueType* value = nullptr;
            switch (i % 3) {
            case 0: value = new kvo::base::Double(group + i / 7.0); break;
            case 1: value = new kvo::base::Long(group * i); break;
            default: value = new kvo::base::WString(L"text <" + std::to_wstring(i) + L"> & more"); break;
            }
            child->addElement(value, &id, kvo::Iid::none());
        }
        const std::wstring id = L"g" + std::to_wstring(group);
        root->addElement(new kvo::base::ArrayValue(child), &id, kvo::Iid::none());
    }
    return root;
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
    const SmartItem<Array> root = makeTree();
    uint64_t bytes = 0;
    for (auto _ : state) {
        SmartItem<kvo::base::MemoryStream> stream = writeTree(root);
        bytes += stream->getDataSize();
        benchmark::DoNotOptimize(stream->getData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_ReadArrayXml(benchmark::State& state)
{
    const SmartItem<kvo::base::MemoryStream> document = writeTree(makeTree());
    const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
    uint64_t bytes = 0;
    for (auto _ : state) {
        SmartItem<kvo::base::StreamBase> stream(
            new kvo::base::ConstMemoryStream(document->getData(), document->getDataSize()));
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
