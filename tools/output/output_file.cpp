#include "output_file.h"

#include <fstream>
#include <system_error>

namespace coinline::tools {

bool writeOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Beside the target, so that the rename stays within one file system and replaces it at once.
    std::filesystem::path partial = path;
    partial += ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();  // a write may fail only as the last bytes are flushed
    std::error_code error;
    if (out) {
        std::filesystem::rename(partial, path, error);
        if (!error) return true;
    }
    std::filesystem::remove(partial, error);
    return false;
}

}  // namespace coinline::tools
