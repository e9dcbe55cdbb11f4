// Reading each of the five compiled form descriptions. COINLINE_FORMS_DIR names the directory that
// holds Form1.form ... Form5.form.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "format/form_format.h"
#include "support/station_table.h"

using coinline::test::kChooser;
using coinline::test::kStations;

namespace {

// The file is read once, before the timed loop, so each iteration measures only readDescription
// working over the same bytes.
void readForm(benchmark::State& state, std::string_view window) {
    const char* dir = std::getenv("COINLINE_FORMS_DIR");
    if (!dir) {
        state.SkipWithError("COINLINE_FORMS_DIR is not set");
        return;
    }
    const std::string path = std::string(dir) + "/" + std::string(window) + ".form";
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing file and one that cannot be opened both leave the vector empty, as an empty file
    // does, so this one test covers all three.
    if (bytes.empty()) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    for (auto _ : state) {
        auto read = coinline::format::readDescription(bytes);
        // The bytes never change between iterations, so a parse that fails does so on the first
        // iteration and ends the run there.
        if (!read) {
            state.SkipWithError(read.error().message().c_str());
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    // Throughput counts every pass over the whole file: 1,000 iterations over a 4,000-byte file
    // report 4,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(readForm, Form1, kStations[0].window);
BENCHMARK_CAPTURE(readForm, Form2, kStations[1].window);
BENCHMARK_CAPTURE(readForm, Form3, kStations[2].window);
BENCHMARK_CAPTURE(readForm, Form4, kStations[3].window);
BENCHMARK_CAPTURE(readForm, Form5, kChooser.window);

BENCHMARK_MAIN();
