#include "runtime/window_render.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "runtime/units.h"

namespace coinline::runtime {

using namespace format;

namespace {

// The desktop's colour scheme by its published indexes (scroll bar 0 to menu bar 30), each taken from
// the role of the Qt palette that plays the same part.
QColor schemeColour(std::uint8_t index) {
    struct Role {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    constexpr QPalette::ColorGroup A = QPalette::Active, I = QPalette::Inactive, D = QPalette::Disabled;
    static constexpr Role kScheme[] = {
        {A, QPalette::Mid},              // 0 scroll bar
        {A, QPalette::Dark},             // 1 desktop
        {A, QPalette::Highlight},        // 2 active caption
        {I, QPalette::Highlight},        // 3 inactive caption
        {A, QPalette::Window},           // 4 menu
        {A, QPalette::Base},             // 5 window background
        {A, QPalette::Shadow},           // 6 window frame
        {A, QPalette::WindowText},       // 7 menu text
        {A, QPalette::Text},             // 8 window text
        {A, QPalette::HighlightedText},  // 9 caption text
        {A, QPalette::Button},           // 10 active border
        {I, QPalette::Button},           // 11 inactive border
        {A, QPalette::Dark},             // 12 application workspace
        {A, QPalette::Highlight},        // 13 highlight
        {A, QPalette::HighlightedText},  // 14 highlighted text
        {A, QPalette::Button},           // 15 button face
        {A, QPalette::Dark},             // 16 button shadow
        {D, QPalette::Text},             // 17 grey text
        {A, QPalette::ButtonText},       // 18 button text
        {I, QPalette::HighlightedText},  // 19 inactive caption text
        {A, QPalette::Light},            // 20 button highlight
        {A, QPalette::Shadow},           // 21 dark 3-D shadow
        {A, QPalette::Midlight},         // 22 3-D light
        {A, QPalette::ToolTipText},      // 23 tooltip text
        {A, QPalette::ToolTipBase},      // 24 tooltip background
        {A, QPalette::NoRole},           // 25 not used
        {A, QPalette::Link},             // 26 hot-tracked item
        {A, QPalette::Highlight},        // 27 active caption gradient
        {I, QPalette::Highlight},        // 28 inactive caption gradient
        {A, QPalette::Highlight},        // 29 highlighted menu item
        {A, QPalette::Window},           // 30 menu bar
    };
    // An index the scheme does not have is black, as the desktop reports it.
    if (index >= std::size(kScheme) || kScheme[index].role == QPalette::NoRole) return Qt::black;
    return QApplication::palette().color(kScheme[index].group, kScheme[index].role);
}

// The faces that stand in for "MS Sans Serif", first choice first. Liberation Sans has the proportions
// of the face the layout was made with, so every caption fits its rectangle; DejaVu Sans is the last
// resort. Naming them lets the font system pick without listing every installed family.
const QStringList& standInFaces() {
    static const QStringList faces{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                   QStringLiteral("DejaVu Sans")};
    return faces;
}

// A label's stored alignment that centres its caption; a label without one starts at the left edge.
constexpr std::uint8_t kCentredAlignment = 2;
// Fonts are stored at weight 400, regular, or 700, bold; the stand-in face is bold from semi-bold up.
constexpr std::uint16_t kSemiBoldWeight = 600;

void drawLabel(QPainter& p, const Control& c, double dpi) {
    const LabelProps& l = c.label();
    const QRect rect = twipsToPixels(l.rect, dpi);
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    p.setFont(labelFont(l.font, dpi));
    p.setPen(toQColor(l.textColour));
    const int align = Qt::AlignTop | (l.alignment == kCentredAlignment ? Qt::AlignHCenter : Qt::AlignLeft);
    p.drawText(rect, align | Qt::TextSingleLine, QString::fromLatin1(l.caption));
    p.restore();
}

void drawLine(QPainter& p, const Control& c, double dpi) {
    const LineProps& l = c.line();
    QPen pen(toQColor(l.colour));
    pen.setWidth(l.width);  // pixels, whatever the resolution
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    const auto at = [dpi](std::uint32_t x, std::uint32_t y) {
        return QPointF(twipsToPixelsExact(x, dpi), twipsToPixelsExact(y, dpi));
    };
    p.drawLine(at(l.x1, l.y1), at(l.x2, l.y2));
}

}  // namespace

QColor toQColor(Colour colour) {
    if (colour.fromScheme()) return schemeColour(colour.schemeIndex());
    return QColor(colour.value & 0xff, (colour.value >> 8) & 0xff, (colour.value >> 16) & 0xff);
}

QFont labelFont(const FontDesc& font, double dpi) {
    QFont f;
    f.setFamilies(standInFaces());
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, pointsToPixels(font.points(), dpi)));
    f.setWeight(font.weight >= kSemiBoldWeight ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic());
    f.setUnderline(font.underline());
    f.setStrikeOut(font.strikeOut());
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QFont buttonFont(double dpi) {
    FontDesc f;
    f.size = 82500;  // 8.25 points, the usual face of a push button's caption
    return labelFont(f, dpi);
}

QRect controlBounds(const Control& c, double dpi) {
    switch (c.kind) {
    case Kind::Label: return twipsToPixels(c.label().rect, dpi);
    case Kind::Image: return twipsToPixels(c.image().rect, dpi);
    case Kind::Line: {
        const LineProps& l = c.line();
        const QPoint a(twipsToPixels(l.x1, dpi), twipsToPixels(l.y1, dpi));
        const QPoint b(twipsToPixels(l.x2, dpi), twipsToPixels(l.y2, dpi));
        const int reach = l.width / 2 + 2;  // half the stroke and its round end, with a pixel to spare
        return QRect(a, b).normalized().adjusted(-reach, -reach, reach, reach);
    }
    case Kind::PushButton:
    case Kind::Timer:
    case Kind::Window: return {};
    }
    return {};
}

QSize clientSizePixels(const Window& window, double dpi) {
    return QSize(twipsToPixels(window.client.width, dpi), twipsToPixels(window.client.height, dpi));
}

QImage renderClientArea(const Window& window, double dpi) {
    QImage image(clientSizePixels(window, dpi), QImage::Format_RGB32);
    image.fill(toQColor(window.backColour));
    const QRect client = image.rect();

    if (window.backPicture) {
        const QSize natural = window.backPicture->naturalSizeTwips();
        const QRect dest(0, 0, twipsToPixels(natural.width(), dpi), twipsToPixels(natural.height(), dpi));
        window.backPicture->draw(image, dest, client);
    }

    // Pictures play straight into the image; labels and lines are painted. Each control is drawn in
    // its turn so that the stacking order holds between the two.
    for (auto it = window.controls.rbegin(); it != window.controls.rend(); ++it) {
        const Control& c = *it;
        if (!c.visible) continue;
        if (c.kind == Kind::Image) {
            const ImageProps& img = c.image();
            if (!img.picture) continue;
            const QRect dest = twipsToPixels(img.rect, dpi);
            img.picture->draw(image, dest, dest.intersected(client));
        } else if (c.kind == Kind::Label || c.kind == Kind::Line) {
            QPainter p(&image);
            if (c.kind == Kind::Label) {
                p.setRenderHint(QPainter::TextAntialiasing, true);
                drawLabel(p, c, dpi);
            } else {
                p.setRenderHint(QPainter::Antialiasing, false);
                drawLine(p, c, dpi);
            }
        }
    }
    return image;
}

}  // namespace coinline::runtime
