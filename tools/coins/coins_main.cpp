// coins <station 1-4> <out.emf>: writes the GO picture of a station.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "go_picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: coins <station 1-4> <out.emf>\n");
        return 2;
    }
    const std::string station = argv[1];
    if (station.size() != 1 || station[0] < '1' || station[0] > '4') {
        std::fprintf(stderr, "coins: station must be 1, 2, 3 or 4, not '%s'\n", argv[1]);
        return 2;
    }
    try {
        const std::vector<std::uint8_t> bytes = coinline::coins::goPicture(station[0] - '0');
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "coins: cannot write '%s'\n", argv[2]);
            out.close();
            std::remove(argv[2]);  // no half-written picture for the build to pick up
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coins: %s\n", e.what());
        return 1;
    }
    return 0;
}
