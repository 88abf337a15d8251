// find_all: the string_view surface against the integer interface it is built on, over the
// 1 MB haystack. FindAll should cost what a MatchInto loop with a kept context and result
// costs; a loop of Find calls makes a context and a Match per match.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/haystack.h"
#include "regex/regex.h"

namespace {

// Built on the first call and kept for the whole run, so the three benchmarks search the same
// bytes and views of it stay valid. Each calls it before its timed loop, so building the text is
// not measured.
const std::string& Haystack() {
    static const std::string text = vexora::bench::MakeHaystack();
    return text;
}

// Indexed by the benchmark argument, 0 to 2, so a pattern added here also needs the DenseRange
// calls widened. The last one uses a backreference to find doubled words.
const char* const kPatterns[] = {"\\d+", "[A-Z][a-z]+ (Holmes|Watson)", "(?<word>\\w+) \\k<word>"};

void IntegerLoop(benchmark::State& state) {
    const vexora::Regex regex(kPatterns[state.range(0)]);
    const std::string& text = Haystack();
    const auto length = static_cast<int32_t>(text.size());
    vexora::MatchContext context;
    vexora::MatchResult result;
    int64_t matches = 0;
    for (auto _ : state) {
        for (int32_t at = 0; at <= length;) {
            if (!regex.MatchInto(text.data(), length, at, context, result)) break;
            ++matches;
            // A match from 10 to 14 resumes the search at 14, an empty one at 10 resumes it at 11.
            // Without that extra step an empty match would be found again forever.
            at = result[3] > result[2] ? result[3] : result[2] + 1;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    // The count adds up over all iterations, so dividing gives the matches of one pass, comparable
    // between the three loops.
    state.counters["matches"] =
        static_cast<double>(matches) / static_cast<double>(state.iterations());
}

void FindAll(benchmark::State& state) {
    const vexora::Regex regex(kPatterns[state.range(0)]);
    const std::string_view text = Haystack();
    int64_t matches = 0;
    for (auto _ : state) {
        for (const vexora::Match& m : regex.FindAll(text)) {
            // Keeps the compiler from dropping the matched text as unused.
            benchmark::DoNotOptimize(m.Text());
            ++matches;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["matches"] =
        static_cast<double>(matches) / static_cast<double>(state.iterations());
}

void FindLoop(benchmark::State& state) {
    const vexora::Regex regex(kPatterns[state.range(0)]);
    const std::string_view text = Haystack();
    int64_t matches = 0;
    for (auto _ : state) {
        for (size_t at = 0; at <= text.size();) {
            const auto m = regex.Find(text, at);
            if (!m) break;
            ++matches;
            at = m->End() > m->Start() ? m->End() : m->Start() + 1;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["matches"] =
        static_cast<double>(matches) / static_cast<double>(state.iterations());
}

BENCHMARK(IntegerLoop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(FindAll)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(FindLoop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
