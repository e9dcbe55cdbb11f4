#pragma once
// A picture asset: the exact bytes of one Enhanced Metafile carried in a form description.
// Windows use two things of it: its natural size, and drawing it into a rectangle of a surface.

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <span>

#include "bytes/result.h"

namespace coinline::pictures {

class Picture {
public:
    virtual ~Picture() = default;

    // Checks the payload and keeps a view of it (no copy: the bytes outlive the picture).
    // A payload that is not a complete, well-formed metafile is refused with the reason.
    static Result<std::shared_ptr<const Picture>> make(std::span<const std::uint8_t> data);

    // Width and height in twips: the frame's extent x 1440 / 2540, rounded to the nearest twip.
    virtual QSize naturalSizeTwips() const = 0;

    // Plays the records over what the surface already holds, mapped onto `dest` (device pixels);
    // no pixel outside `clip` changes. Drawing keeps the last result, so a picture is drawn on one
    // thread only, the GUI thread, where the windows draw.
    virtual void draw(QImage& surface, const QRect& dest, const QRect& clip) const = 0;
};

}  // namespace coinline::pictures
