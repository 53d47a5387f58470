#pragma once
// Path and inking steps the figure painters share.
#include <cairo.h>

#include "art/Canvas.h"

namespace zentrove::artpack::art {

inline void moveTo(Canvas& c, double x, double y) { cairo_move_to(c.cr(), x, y); }
inline void lineTo(Canvas& c, double x, double y) { cairo_line_to(c.cr(), x, y); }
inline void curveTo(Canvas& c, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(c.cr(), x1, y1, x2, y2, x3, y3);
}
inline void close(Canvas& c) { cairo_close_path(c.cr()); }
inline void roundCaps(Canvas& c) {
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
}
// A filled shape with a dark edge: how the figures and glyphs are inked.
inline void ink(Canvas& c, Colour fill, Colour edge, double width) {
    c.source(fill);
    c.fillKeep();
    c.source(edge);
    c.stroke(width);
}

}  // namespace zentrove::artpack::art
