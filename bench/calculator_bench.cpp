// The calculator alone: the generated trapezoid code run over one million rows in memory, against
// a plain C++ loop that computes the same degree (the floor), in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/calculator_code.h"
#include "engine/fuzzy_number.h"
#include "platform/script/program.h"

namespace {

constexpr size_t kRows = 1'000'000;
const fz::FuzzyNumber kTrapezoid{fz::shape::Trapezoid, 20, 40, 60, 80};

// Values spread over -5 to 105, as a population attribute, every slope and flat part met.
const std::vector<fz::script::Value>& rows() {
    static const std::vector<fz::script::Value> values = [] {
        std::vector<fz::script::Value> v;
        v.reserve(kRows);
        uint64_t state = 88172645463325252ull;
        for (size_t i = 0; i < kRows; ++i) {
            state ^= state << 13, state ^= state >> 7, state ^= state << 17;
            v.push_back(fz::script::Value::of(-5.0 + 110.0 * static_cast<double>(state >> 11) * 0x1p-53));
        }
        return v;
    }();
    return values;
}

void CalculatorTrapezoid(benchmark::State& state) {
    fz::script::Program program =
        fz::script::Program::compile(*fz::preExpression(kTrapezoid, "POP"), fz::kCalculatorExpression);
    const auto& values = rows();
    for (auto _ : state) {
        double sum = 0;
        for (const fz::script::Value& x : values)
            sum += program.run({&x, 1}).number;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

// The same tests and formulas as the generated code, written in C++.
void PlainLoopTrapezoid(benchmark::State& state) {
    const double a = kTrapezoid.a, b = kTrapezoid.b, c = kTrapezoid.c, d = kTrapezoid.d;
    const auto& values = rows();
    for (auto _ : state) {
        double sum = 0;
        for (const fz::script::Value& row : values) {
            const double x = row.number;
            const double ra = 1 / (b - a), rb = 1 / (c - d);
            double val = 0;
            if (x <= a)
                val = 0;
            if (x >= a && x <= b)
                val = x * ra + (1 - b * ra);
            if (x >= b && x <= c)
                val = 1;
            if (x >= c && x <= d)
                val = x * rb + (1 - c * rb);
            if (x > d)
                val = 0;
            sum += val;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

BENCHMARK(CalculatorTrapezoid)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoopTrapezoid)->Unit(benchmark::kMillisecond);

// Keeps the rows per second of each benchmark, to print their ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Plain text: the summary line is read by scripts.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end())
                rate[run.run_name.function_name] = it->second.value;
        }
    }
    std::map<std::string, double> rate;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double calculator = reporter.rate["CalculatorTrapezoid"];
    const double floor = reporter.rate["PlainLoopTrapezoid"];
    if (calculator > 0 && floor > 0) {
        std::printf(
            "calculator: %.1f million rows/s on one core (goal 20); plain C++ loop: %.1f million "
            "rows/s, %.1fx the calculator's speed\n",
            calculator / 1e6, floor / 1e6, floor / calculator);
    }
    return 0;
}
