// Inserting and removing many table rows in one call: the parameter-set table expands whole
// subtrees this way, so the cost must grow linearly with the number of rows.
#include "kvo/ui/qt/table/table.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

static void tableInsertRemoveRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    kvo::ui::qt::Table table(nullptr, "bench");
    table.setNumCols(3);
    table.setNumRows(10);
    for (auto _ : state) {
        table.insertRows(5, rows);
        table.removeRows(5, rows);
    }
    state.SetComplexityN(rows);
}
BENCHMARK(tableInsertRemoveRows)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
