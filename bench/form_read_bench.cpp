// Reading each of the five compiled form descriptions. COINLINE_FORMS_DIR names the directory that
// holds Form1.form ... Form5.form.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "format/form_format.h"

namespace {

void readForm(benchmark::State& state, int form) {
    const char* dir = std::getenv("COINLINE_FORMS_DIR");
    if (!dir) {
        state.SkipWithError("COINLINE_FORMS_DIR is not set");
        return;
    }
    const std::string path = std::string(dir) + "/Form" + std::to_string(form) + ".form";
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    for (auto _ : state) {
        auto read = coinline::format::readDescription(bytes);
        if (!read) {
            state.SkipWithError(read.error().message().c_str());
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(readForm, Form1, 1);
BENCHMARK_CAPTURE(readForm, Form2, 2);
BENCHMARK_CAPTURE(readForm, Form3, 3);
BENCHMARK_CAPTURE(readForm, Form4, 4);
BENCHMARK_CAPTURE(readForm, Form5, 5);

BENCHMARK_MAIN();
