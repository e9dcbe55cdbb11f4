// coins <station 1-4> <out.emf>: writes the GO picture of a station.
#include <cstdio>
#include <exception>
#include <string>

#include "go_picture.h"
#include "output_file.h"

// Exits with 2 on bad arguments, 1 when generating or writing fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: coins <station 1-4> <out.emf>\n");
        return 2;
    }
    const std::string station = argv[1];
    // Exactly one digit from 1 to 4 is accepted, so "01" or "3x" is rejected.
    if (station.size() != 1 || station[0] < '1' || station[0] > '4') {
        std::fprintf(stderr, "coins: station must be 1, 2, 3 or 4, not '%s'\n", argv[1]);
        return 2;
    }
    try {
        // Subtracting '0' turns the digit character into its station number.
        const std::vector<std::uint8_t> bytes = coinline::coins::goPicture(station[0] - '0');
        if (!coinline::tools::writeOutputFile(argv[2], bytes)) {
            std::fprintf(stderr, "coins: cannot write '%s'\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coins: %s\n", e.what());
        return 1;
    }
    return 0;
}
