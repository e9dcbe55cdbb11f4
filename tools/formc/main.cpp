// formc <source.form.txt> <pictures-dir> <out.form>
// Compiles the readable source of one window into its stored form description, reading the result
// back as a self-check. Exits non-zero on any error, leaving the output file as it was.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "form_source.h"
#include "format/form_format.h"
#include "output_file.h"

namespace fs = std::filesystem;
using namespace coinline;

namespace {

std::optional<std::vector<std::uint8_t>> readFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

int failWith(const std::string& message) {
    std::fprintf(stderr, "formc: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: formc <source.form.txt> <pictures-dir> <out.form>\n");
        return 2;
    }
    const fs::path sourcePath = argv[1], picturesDir = argv[2], outPath = argv[3];

    const auto source = readFile(sourcePath);
    if (!source) return failWith("cannot read " + sourcePath.string());

    // Keyed by file name: a picture named twice is loaded once; the map keeps the bytes in place.
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    auto loadPicture = [&](const std::string& name) -> Result<std::span<const std::uint8_t>> {
        if (auto it = pictures.find(name); it != pictures.end()) return std::span<const std::uint8_t>(it->second);
        auto bytes = readFile(picturesDir / name);
        if (!bytes) return Error{"cannot read " + (picturesDir / name).string()};
        return std::span<const std::uint8_t>(pictures.emplace(name, std::move(*bytes)).first->second);
    };

    const std::string text(source->begin(), source->end());
    auto description = formc::parseFormSource(text, sourcePath.string(), loadPicture);
    if (!description) return failWith(description.error().message());

    const auto written = format::writeDescription(description.value());
    if (!written) return failWith(sourcePath.string() + ": " + written.error().message());
    const std::vector<std::uint8_t>& bytes = written.value();

    const auto check = format::readDescription(bytes);
    if (!check) return failWith("self-check: the written description does not read back: " + check.error().message());
    if (!(check.value() == description.value()))
        return failWith("self-check: the written description reads back different from its source");

    if (!tools::writeOutputFile(outPath, bytes)) return failWith("cannot write " + outPath.string());
    return 0;
}
