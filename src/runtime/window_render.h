#pragma once
// Drawing a window's client area: the background colour, the background picture at its natural size,
// then the visible labels, images and lines from the last in stored order to the first, so that an
// earlier one ends up above a later one. Push buttons are real widgets on top; timers are never drawn.

#include <QFont>
#include <QImage>

#include "runtime/window.h"

namespace coinline::runtime {

// The colour a stored colour value draws with: 0x00BBGGRR, or with the high bit set an index into the
// desktop's colour scheme.
QColor toQColor(format::Colour colour);

QSize clientSizePixels(const Window& window, double dpi);

// The pixels a control can paint (empty for timers and push buttons, which are widgets of their own).
QRect controlBounds(const Control& control, double dpi);

// Renders the client area at `dpi` into a new image of the client area's size in pixels.
QImage renderClientArea(const Window& window, double dpi);

// The face that stands in for "MS Sans Serif", at the stored size and weight.
QFont labelFont(const format::FontDesc& font, double dpi);
QFont buttonFont(double dpi);

}  // namespace coinline::runtime
