// photo_emf <name> <in.png> <out.emf>: name is chooser or station1 to station4.
#include <QImage>
#include <QString>
#include <cstdio>
#include <exception>

#include "output_file.h"
#include "photo_metafile.h"

int main(int argc, char** argv) {
    // Exit code 2 marks a usage error (wrong argument count or unknown name); 1 marks a failure to
    // read, build or write.
    if (argc != 4) {
        std::fprintf(stderr, "usage: photo_emf <chooser|station1|station2|station3|station4> <in.png> <out.emf>\n");
        return 2;
    }
    const coinline::photo::PhotoLayout* layout = coinline::photo::findPhotoLayout(argv[1]);
    if (!layout) {
        std::fprintf(stderr, "photo_emf: unknown picture name '%s'\n", argv[1]);
        return 2;
    }
    // The path is decoded in the local 8-bit encoding; a null image means Qt could not read or
    // decode the file.
    const QImage image(QString::fromLocal8Bit(argv[2]));
    if (image.isNull()) {
        std::fprintf(stderr, "photo_emf: cannot read image '%s'\n", argv[2]);
        return 1;
    }
    // photoMetafile throws std::invalid_argument on a size mismatch; the message is printed and
    // the exit code is 1.
    try {
        const std::vector<std::uint8_t> bytes = coinline::photo::photoMetafile(*layout, image);
        if (!coinline::tools::writeOutputFile(argv[3], bytes)) {
            std::fprintf(stderr, "photo_emf: cannot write '%s'\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "photo_emf: %s\n", e.what());
        return 1;
    }
    return 0;
}
