// Sorts one fixed set of 1,000,000 generated cell texts with std::stable_sort, once with our
// natural-order comparison and once with each peer: strcmp (the plain byte order, the baseline),
// glibc strverscmp, ICU collation with numeric ordering and QCollator in numeric mode (when
// built with Qt). Each sort runs three times by default, the runs of all of them in random order;
// after the runs it prints each one's median CPU time and its ratio to strcmp, the ratio of
// CompareNatural to strverscmp, and how many engine searches CompareNatural makes per
// comparison.
//
//   build/release/bench/natural_sort [--benchmark_repetitions=N] [other benchmark flags]
#include <benchmark/benchmark.h>
#include <unicode/ucol.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/cell_texts.h"
#include "sorting/natural_compare.h"

#ifdef VEXORA_BENCH_HAVE_QT
#include <QCollator>
#include <QLocale>
#include <QString>
#endif

namespace {

constexpr size_t kTextCount = 1000000;
constexpr uint32_t kSeed = 20240611;

const std::vector<std::string>& CellTexts() {
    static const std::vector<std::string> texts = vexora::bench::MakeCellTexts(kTextCount, kSeed);
    return texts;
}

// Sorts views of the texts (each view's data is zero-terminated, as the C peers need) with a
// "comes before" test, counting its calls.
template <typename Item, typename Before>
void SortItems(benchmark::State& state, const std::vector<Item>& items, Before before) {
    int64_t comparisons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Item> order = items;
        state.ResumeTiming();
        std::stable_sort(order.begin(), order.end(), [&](const Item& a, const Item& b) {
            ++comparisons;
            return before(a, b);
        });
        benchmark::DoNotOptimize(order.data());
        benchmark::ClobberMemory();
    }
    state.counters["comparisons"] =
        benchmark::Counter(static_cast<double>(comparisons), benchmark::Counter::kAvgIterations);
}

std::vector<std::string_view> Views() {
    const std::vector<std::string>& texts = CellTexts();
    return {texts.begin(), texts.end()};
}

void SortStrcmp(benchmark::State& state) {
    SortItems(state, Views(), [](std::string_view a, std::string_view b) {
        return std::strcmp(a.data(), b.data()) < 0;
    });
}

void SortCompareNatural(benchmark::State& state) {
    SortItems(state, Views(), [](std::string_view a, std::string_view b) {
        return vexora::CompareNatural(a, b) < 0;
    });
}

void SortStrverscmp(benchmark::State& state) {
    SortItems(state, Views(), [](std::string_view a, std::string_view b) {
        return strverscmp(a.data(), b.data()) < 0;
    });
}

void SortIcuNumeric(benchmark::State& state, UCollator* collator) {
    SortItems(state, Views(), [collator](std::string_view a, std::string_view b) {
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                static_cast<int32_t>(b.size()), &status) == UCOL_LESS;
    });
}

#ifdef VEXORA_BENCH_HAVE_QT
// The texts are turned into QStrings once, before timing, as a Qt list would hold them.
void SortQCollatorNumeric(benchmark::State& state) {
    const std::vector<std::string>& texts = CellTexts();
    std::vector<QString> strings;
    strings.reserve(texts.size());
    for (const std::string& text : texts) {
        strings.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    std::vector<const QString*> items;
    for (const QString& s : strings) items.push_back(&s);
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setNumericMode(true);
    SortItems(state, items, [&collator](const QString* a, const QString* b) {
        return collator.compare(*a, *b) < 0;
    });
}
#endif

// How much of CompareNatural's work the engine does: one untimed sort of the first texts with
// the comparison's counts, printed per comparison.
void PrintSearchesPerComparison(size_t count) {
    const std::vector<std::string>& texts = CellTexts();
    std::vector<std::string_view> order(texts.begin(),
                                        texts.begin() + std::min(count, texts.size()));
    const vexora::Regex pattern(vexora::kNumberPatternText, 0);
    vexora::NaturalCompareWork work;
    int64_t comparisons = 0;
    std::stable_sort(order.begin(), order.end(), [&](std::string_view a, std::string_view b) {
        ++comparisons;
        return vexora::CompareNaturalWith(pattern, a, b, nullptr, &work) < 0;
    });
    std::printf(
        "\nCompareNatural over %zu texts: %.3f engine searches and %.1f bytes scanned per "
        "comparison\n",
        order.size(), static_cast<double>(work.searches) / comparisons,
        static_cast<double>(work.bytesScanned) / comparisons);
}

// The console output, plus the CPU time of each run kept by name for the closing table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so that a saved output reads cleanly.
    // `order`: the benchmark names in the order the table lists them.
    explicit RatioReporter(std::vector<std::string> names)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
          order(std::move(names)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // Single runs when there are any; with --benchmark_report_aggregates_only the means.
            if (run.run_type == Run::RT_Iteration) {
                Add(run, iterationRuns);
            } else if (run.aggregate_name == "mean") {
                Add(run, meanRuns);
            }
        }
    }

    void PrintRatios() const {
        const Table& table = iterationRuns.byName.empty() ? meanRuns : iterationRuns;
        const auto baseline = table.byName.find("strcmp");
        if (baseline == table.byName.end()) return;
        const double base = Median(baseline->second.milliseconds);
        const size_t runs = baseline->second.milliseconds.size();
        std::printf("\n%-26s %12s %14s %12s %10s", "comparison", "CPU ms", "ratio/strcmp",
                    "compares", "ns/compare");
        if (runs > 1) std::printf("   (each the median of %zu runs)", runs);
        std::printf("\n");
        for (const std::string& name : order) {
            const auto found = table.byName.find(name);
            if (found == table.byName.end()) continue;  // left out by a filter
            const Totals& t = found->second;
            const double ms = Median(t.milliseconds);
            const double compares = t.comparisons / static_cast<double>(t.milliseconds.size());
            std::printf("%-26s %12.1f %14.2f %12.0f %10.1f\n", name.c_str(), ms, ms / base,
                        compares, compares > 0 ? ms * 1e6 / compares : 0.0);
        }
        const auto natural = table.byName.find("CompareNatural");
        const auto versions = table.byName.find("strverscmp");
        if (natural != table.byName.end() && versions != table.byName.end()) {
            std::printf(
                "CompareNatural / strverscmp: %.2f\n",
                Median(natural->second.milliseconds) / Median(versions->second.milliseconds));
        }
    }

  private:
    struct Totals {
        std::vector<double> milliseconds;  // one per run
        double comparisons = 0;
    };
    // Totals by benchmark name.
    struct Table {
        std::map<std::string, Totals> byName;
    };

    static void Add(const Run& run, Table& table) {
        const std::string& name = run.run_name.function_name;
        Totals& totals = table.byName[name];
        totals.milliseconds.push_back(ToMilliseconds(run.GetAdjustedCPUTime(), run.time_unit));
        const auto found = run.counters.find("comparisons");
        if (found != run.counters.end()) totals.comparisons += found->second.value;
    }

    // The middle value (the mean of the two middle ones for an even count): one slow or fast
    // run, which this machine's other work can cause, does not move it.
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    static double ToMilliseconds(double value, benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return value / 1e6;
            case benchmark::kMicrosecond:
                return value / 1e3;
            case benchmark::kMillisecond:
                return value;
            default:
                return value * 1e3;
        }
    }

    std::vector<std::string> order;
    Table iterationRuns;
    Table meanRuns;
};

}  // namespace

int main(int argc, char** argv) {
    // Three runs of each sort, in random order, unless the caller asks for another count: the
    // table then holds medians, which one disturbed run does not move.
    std::vector<char*> args(argv, argv + argc);
    const bool countGiven = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::strncmp(arg, "--benchmark_repetitions", 23) == 0;
    });
    char repetitions[] = "--benchmark_repetitions=3";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!countGiven) {
        args.insert(args.begin() + 1, {repetitions, interleaving});
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    argc = count;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::printf("%zu cell texts, seed %u; for example:", CellTexts().size(), kSeed);
    for (size_t k = 0; k < 12; ++k) std::printf(" [%s]", CellTexts()[k].c_str());
    std::printf("\n");

    // The table lists the sorts in this order, whatever order their runs took.
    std::vector<std::string> order;
    const auto add = [&order](const char* name, auto&& function) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond);
        order.emplace_back(name);
    };
    add("strcmp", SortStrcmp);
    add("CompareNatural", SortCompareNatural);
    add("strverscmp", SortStrverscmp);

    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("en_US", &status);
    if (U_SUCCESS(status)) ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    if (U_SUCCESS(status)) {
        add("ICU numeric collation",
            [collator](benchmark::State& state) { SortIcuNumeric(state, collator); });
    } else {
        std::printf("ICU collator not available (%s): its run is left out\n", u_errorName(status));
    }
#ifdef VEXORA_BENCH_HAVE_QT
    add("QCollator numeric", SortQCollatorNumeric);
#endif

    RatioReporter reporter(order);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    PrintSearchesPerComparison(100000);
    if (collator != nullptr) ucol_close(collator);
    benchmark::Shutdown();
    return 0;
}
