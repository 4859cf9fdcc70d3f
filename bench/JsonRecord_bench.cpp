// Writing and reading a save-sized JSON record: a thousand nested entries with strings, floats,
// vectors and a list each.

#include "platform/json/JsonRecord.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a record of 1000 entries and times turning it into JSON text and turning that text back
// into a record. Both types name their fields and keys in Visit, a template over the visitor, so
// the types themselves hold no reading or writing code. MakeRecord feeds both benchmarks; the
// reading one prepares its text before the clock starts.
struct BenchEntry {
    std::string name;
    int id = 0;
    float weight = 0.0f;
    bool done = false;
    Vector2 position;
    std::vector<int> links;
    template <class V>
    void Visit(V& v)
    {
        v("name", name);
        v("id", id);
        v("weight", weight);
        v("done", done);
        v("position", position);
        v("links", links);
    }
};

struct BenchRecord {
    int version = 1;
    std::vector<BenchEntry> entries;
    template <class V>
    void Visit(V& v)
    {
        v("version", version);
        v("entries", entries);
    }
};

// Every value comes from the index, so both benchmarks get the same data. Entry 3 has weight 1.11,
// done set, position (4.5, -0.3) and links 2, 4 and 21.
BenchRecord MakeRecord()
{
    BenchRecord record;
    for (int i = 0; i < 1000; ++i) {
        BenchEntry e;
        e.name = "entry_" + std::to_string(i);
        e.id = i;
        e.weight = static_cast<float>(i) * 0.37f;
        e.done = i % 3 == 0;
        e.position = {static_cast<float>(i) * 1.5f, -0.1f * static_cast<float>(i)};
        e.links = {i - 1, i + 1, i * 7};
        record.entries.push_back(std::move(e));
    }
    return record;
}

void BM_JsonRecordWrite(benchmark::State& state)
{
    const BenchRecord record = MakeRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ToJson(record);
        // The record does not change between passes, so the last size times the iterations gives
        // the total.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_JsonRecordWrite);

void BM_JsonRecordRead(benchmark::State& state)
{
    const std::string text = ToJson(MakeRecord());
    for (auto _ : state) {
        // A fresh record per pass keeps earlier entries out; creating and freeing it is timed too.
        BenchRecord record;
        GameError error = FromJson(text, record);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonRecordRead);

} // namespace
