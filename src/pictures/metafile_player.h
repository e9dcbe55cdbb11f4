#pragma once
// A picture asset backed by a checked metafile: natural size from its frame, drawing by playing its records.

#include <QImage>
#include <QRect>
#include <QSize>

#include "pictures/metafile.h"
#include "pictures/picture.h"

namespace coinline::pictures {

class MetafilePicture final : public Picture {
public:
    explicit MetafilePicture(ParsedMetafile metafile);

    QSize naturalSizeTwips() const override;
    void draw(QImage& surface, const QRect& dest, const QRect& clip) const override;

private:
    void play(QImage& surface, const QRect& dest, const QRect& clip) const;

    ParsedMetafile metafile_;

    // A playback changes only the pixels of the destination inside the clip, and its result there
    // depends only on the destination and on what those pixels held before. A window redraws each
    // picture at the same place over the same pixels, so the last result is kept and reused,
    // unguarded: only the GUI thread draws.
    struct LastDrawing {
        QRect dest, area;
        QImage before, after;
    };
    mutable LastDrawing last_;
};

}  // namespace coinline::pictures
