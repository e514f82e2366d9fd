#include <benchmark/benchmark.h>

#include <string>

#include "inspect/column_sort.h"
#include "inspect/source_list.h"

namespace velmora::inspect {
namespace {

// A list of rows with varied names, lengths and audio frequencies, in an
// order no column already has.
void fillList(SourceList& list, std::size_t rows) {
    for (std::size_t index = 0; index < rows; ++index) {
        const std::size_t mixed = (index * 7919) % rows;
        const std::string name = "Clip " + std::to_string(mixed) + ".mp4";
        RowCells cells;
        cells[static_cast<std::size_t>(Column::File)] = name;
        cells[static_cast<std::size_t>(Column::Duration)] = std::to_string(mixed / 3600) + ":" +
                                                            std::to_string(mixed / 60 % 60) + ":" +
                                                            std::to_string(mixed % 60);
        cells[static_cast<std::size_t>(Column::AudioFrequency)] =
            std::to_string(8000 + mixed % 40000) + " Hz*2";
        list.insertRow(list.size(), makeSourceItem("/media/" + name), std::move(cells), false);
    }
}

// Sorting the list by a column click, for the three kinds of column.
void BM_SortingTheListByAColumn(benchmark::State& state) {
    const auto column = static_cast<Column>(state.range(1));
    SourceList list;
    fillList(list, static_cast<std::size_t>(state.range(0)));
    bool ascending = true;
    for (auto _ : state) {
        sortByColumn(list, column, ascending);
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortingTheListByAColumn)
    ->ArgNames({"rows", "column"})
    ->Args({10'000, static_cast<long>(Column::File)})
    ->Args({10'000, static_cast<long>(Column::Duration)})
    ->Args({10'000, static_cast<long>(Column::AudioFrequency)})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::inspect
