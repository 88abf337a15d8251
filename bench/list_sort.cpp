// list_sort: one header-click sort of a list control holding 100,000 generated rows, against
// a plain std::stable_sort of the same texts with the same comparison. The click goes through
// SortState as in the programs: the list's merge sort over row indexes, two cell texts fetched
// into 260-byte buffers for every comparison, the order applied at the end.
//
//   build/release/bench/list_sort        (runs on Qt's offscreen platform)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/cell_texts.h"
#include "kit/list_view_control.h"
#include "sorting/sort_state.h"

namespace {

constexpr size_t kRowCount = 100000;
constexpr uint32_t kSeed = 20240611;

class BenchList : public vexora::kit::ListViewControl, public vexora::SortState<BenchList> {
  public:
    vexora::kit::ListViewControl& GetListCtrl() { return *this; }
};

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = vexora::bench::MakeCellTexts(kRowCount, kSeed);
    return texts;
}

void Refill(BenchList& list) {
    list.DeleteAllItems();
    const std::vector<std::string>& texts = Texts();
    for (size_t row = 0; row < texts.size(); ++row)
        list.InsertItem(static_cast<int>(row), texts[row]);
}

void HeaderClickSort(benchmark::State& state) {
    BenchList list;
    list.InsertColumn(0, "Text", vexora::kit::LVCFMT_RIGHT, 100);
    for (auto _ : state) {
        state.PauseTiming();
        Refill(list);
        list.ascending = 1;  // every click is the first: a descending sort
        state.ResumeTiming();
        vexora::kit::NmListView notification;
        notification.iSubItem = 0;
        long result = 0;
        list.OnColumnClick(&notification, &result);
    }
}

void PlainStableSort(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> texts = Texts();
        state.ResumeTiming();
        std::stable_sort(
            texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
                return BenchList::CompareNatural(b, a) < 0;  // descending, as the first click
            });
        benchmark::DoNotOptimize(texts.data());
    }
}

BENCHMARK(HeaderClickSort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainStableSort)->Unit(benchmark::kMillisecond)->Iterations(3);

// Collects each benchmark's real time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const std::string& name) const {
        auto found = times.find(name);
        return found == times.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double list = reporter.Time("HeaderClickSort/iterations:3");
    const double plain = reporter.Time("PlainStableSort/iterations:3");
    if (list > 0 && plain > 0)
        std::printf("\nheader-click sort / plain stable_sort = %.2fx (%zu rows)\n", list / plain,
                    kRowCount);
    benchmark::Shutdown();
    return 0;
}
