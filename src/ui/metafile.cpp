// Placeholder until the metafile player lands: reads only the header's frame.
#include <cstring>

#include "ui/picture.h"

namespace coinline::ui {
namespace {
class HeaderOnlyPicture final : public Picture {
public:
    explicit HeaderOnlyPicture(QSize twips) : twips_(twips) {}
    QSize naturalSizeTwips() const override { return twips_; }
    void draw(QImage&, const QRect&, const QRect&) const override {}

private:
    QSize twips_;
};
// Copies four bytes at `at` with memcpy, so the offset need not be aligned; the value is in host
// byte order.
std::int32_t readI32(std::span<const std::uint8_t> d, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, d.data() + at, 4);
    return v;
}
}  // namespace

Result<std::shared_ptr<const Picture>> Picture::make(std::span<const std::uint8_t> data) {
    // Every read below lies within the first 40 bytes, so this size check covers them all.
    if (data.size() < 88) return Error{"picture: shorter than a metafile header"};
    // Hundredths of a millimetre to twips (1440 per inch, 2540 per inch), rounded half up: 2540
    // becomes 1440.
    auto twips = [](std::int32_t hmm) { return int((hmm * 1440.0) / 2540.0 + 0.5); };
    // Width is the frame's right minus left (offsets 32, 24); height is bottom minus top (offsets
    // 36, 28).
    QSize size(twips(readI32(data, 32) - readI32(data, 24)), twips(readI32(data, 36) - readI32(data, 28)));
    return std::shared_ptr<const Picture>(std::make_shared<HeaderOnlyPicture>(size));
}

}  // namespace coinline::ui
