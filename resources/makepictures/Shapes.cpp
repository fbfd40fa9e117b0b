/*
 * Builds each shape twice from the same numbers: a point test that Render samples, and SVG text
 * that goes into the vector file. The two must describe the same area, so a change to one needs
 * the same change in the other. Union and Minus combine both halves of their parts, and Box is
 * made from Polygon. The tests capture their arguments by value, so a shape outlives the call that
 * made it.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pictures {

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string out = text;
    // The three decimals guarantee a point, which stops the loop before it reaches zeros of the
    // whole part: "10.000" becomes "10." and then "10".
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    // A small negative value such as -0.0004 prints as "-0.000" and is trimmed to "-0".
    return out == "-0" ? "0" : out;
}

Shape Disc(Point c, double r) {
    return {[=](Point p) { return Distance(p, c) <= r; },
            "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) + "\"/>"};
}

Shape Ring(Point c, double r, double width) {
    return {[=](Point p) { return std::abs(Distance(p, c) - r) <= width / 2; },
            "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) +
                "\" fill=\"none\" stroke-width=\"" + Num(width) + "\"/>"};
}

Shape Arc(Point c, double r, double width, double from, double to) {
    return {[=](Point p) {
                if (std::abs(Distance(p, c) - r) > width / 2)
                    return false;
                double a = std::atan2(c.y - p.y, p.x - c.x) * 180 / kPi;
                // atan2 gives -180 to 180, so whole turns are added until the angle reaches
                // `from`. For an arc from 200 to 340, a point straight below the centre goes from
                // -90 to 270 and is inside. Angles are only raised, so `from` should not be below
                // -180.
                while (a < from)
                    a += 360;
                return a <= to;
            },
            [=] {
                // Counter-clockwise on the screen, whose y grows downwards: sweep flag 0.
                auto at = [&](double degrees) {
                    const double a = degrees * kPi / 180;
                    return Num(c.x + r * std::cos(a)) + " " + Num(c.y - r * std::sin(a));
                };
                // The large-arc flag picks the longer of the two ways round, needed once the arc
                // spans more than 180 degrees.
                return "<path d=\"M " + at(from) + " A " + Num(r) + " " + Num(r) + " 0 " +
                       (to - from > 180 ? "1" : "0") + " 0 " + at(to) +
                       "\" fill=\"none\" stroke-width=\"" + Num(width) + "\"/>";
            }()};
}

Shape Stroke(Point a, Point b, double width) {
    return {[=](Point p) {
                const double dx = b.x - a.x, dy = b.y - a.y;
                // The place along the line nearest to the point, 0 at a and 1 at b. Clamping it
                // measures points beyond an end from that end, which makes the round caps. If a
                // equals b the division gives NaN, which fmin replaces by 1, and the shape is a
                // disc.
                double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
                t = std::fmax(0, std::fmin(1, t));
                return Distance(p, {a.x + t * dx, a.y + t * dy}) <= width / 2;
            },
            "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" +
                Num(b.y) + "\" stroke-width=\"" + Num(width) + "\" stroke-linecap=\"round\"/>"};
}

Shape Polygon(std::vector<Point> corners) {
    std::string points;
    for (const Point& corner : corners)
        points += (points.empty() ? "" : " ") + Num(corner.x) + "," + Num(corner.y);
    return {[=](Point p) {
                // A point is inside when it lies on the same side of each edge; the first nonzero
                // side sets the sign, so either corner order works. A point on an edge's line
                // gives 0 and decides nothing, so the border counts as inside.
                int sign = 0;
                for (std::size_t i = 0; i < corners.size(); ++i) {
                    const Point a = corners[i], b = corners[(i + 1) % corners.size()];
                    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
                    if (s != 0 && sign != 0 && s != sign)
                        return false;
                    if (s != 0)
                        sign = s;
                }
                return true;
            },
            "<polygon points=\"" + points + "\"/>"};
}

Shape Box(Point c, double w, double h, double angle) {
    // With y growing downwards, a positive angle turns the box clockwise on the screen.
    const double a = angle * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    auto corner = [&](double x, double y) {
        return Point{c.x + x * cs - y * sn, c.y + x * sn + y * cs};
    };
    return Polygon({corner(-w / 2, -h / 2), corner(w / 2, -h / 2), corner(w / 2, h / 2),
                    corner(-w / 2, h / 2)});
}

Shape Ellipse(Point c, double rx, double ry, double angle) {
    const double a = angle * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    return {[=](Point p) {
                const double dx = p.x - c.x, dy = p.y - c.y;
                // Turns the point back by the angle, so that the ellipse can be tested along its
                // own axes. SVG's rotate turns the same way, so both halves agree.
                const double u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
                return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1;
            },
            "<ellipse cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" rx=\"" + Num(rx) +
                "\" ry=\"" + Num(ry) + "\" transform=\"rotate(" + Num(angle) + " " + Num(c.x) +
                " " + Num(c.y) + ")\"/>"};
}

Shape Union(std::vector<Shape> parts) {
    std::string svg;
    for (const Shape& part : parts)
        svg += part.svg;
    // A union of no parts contains no point and has empty SVG.
    return {[=](Point p) {
                for (const Shape& s : parts)
                    if (s(p))
                        return true;
                return false;
            },
            svg};
}

Shape Minus(Shape a, Shape b) {
    static int masks = 0;
    // Masks are referred to by id, so two in one SVG must not share a name. The counter runs
    // across all calls in the process, whether or not the shape's SVG is used.
    const std::string id = "minus" + std::to_string(++masks);
    // In the mask white keeps and black hides. Its rectangle reaches far beyond the grids, so `a`
    // is hidden only where `b` lies.
    return {[=](Point p) { return a(p) && !b(p); },
            "<mask id=\"" + id + "\" maskUnits=\"userSpaceOnUse\" x=\"-1000\" y=\"-1000\" " +
                "width=\"3000\" height=\"3000\"><rect x=\"-1000\" y=\"-1000\" width=\"3000\" " +
                "height=\"3000\" fill=\"#fff\"/><g fill=\"#000\" stroke=\"#000\">" + b.svg +
                "</g></mask><g mask=\"url(#" + id + ")\">" + a.svg + "</g>"};
}

} // namespace pictures
