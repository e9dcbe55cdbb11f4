#pragma once
// A picture asset backed by a checked metafile: natural size from its frame, drawing by playing its records.

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>
#include <mutex>

#include "ui/metafile.h"
#include "ui/picture.h"

namespace coinline::ui {

class MetafilePicture final : public Picture {
public:
    explicit MetafilePicture(ParsedMetafile metafile);

    QSize naturalSizeTwips() const override;
    void draw(QImage& surface, const QRect& dest, const QRect& clip) const override;

    const ParsedMetafile& metafile() const { return metafile_; }

private:
    void play(QImage& surface, const QRect& dest, const QRect& clip) const;

    ParsedMetafile metafile_;
};

}  // namespace coinline::ui
