// Shapes for the pictures: each a test of whether a point lies inside it and the same shape in
// SVG, made of discs, rings, arcs, strokes, polygons and ellipses, joined and cut out.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pictures {

inline constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x, y;
};

double Distance(Point a, Point b);
/// A number for SVG: at most three decimals, no trailing zeros.
std::string Num(double v);

/// A shape: a test of whether a point (in the picture's own units) lies inside it, and the same
/// shape as SVG elements, filled (or, for lines and rings, stroked) in the colour of the group
/// they stand in.
struct Shape {
    std::function<bool(Point)> inside;
    std::string svg;
    bool operator()(Point p) const { return inside(p); }
};

Shape Disc(Point c, double r);
Shape Ring(Point c, double r, double width);
/// Part of a ring, from angle `from` to `to` (degrees, counter-clockwise, 0 pointing right).
Shape Arc(Point c, double r, double width, double from, double to);
/// A line from a to b with round ends.
Shape Stroke(Point a, Point b, double width);
/// A convex polygon, corners in either order.
Shape Polygon(std::vector<Point> corners);
/// A rectangle of the given size centred on c and turned by `angle` degrees.
Shape Box(Point c, double w, double h, double angle);
Shape Ellipse(Point c, double rx, double ry, double angle);
Shape Union(std::vector<Shape> parts);
/// In SVG, `a` through a mask that hides `b`; the masks are numbered in the order they are made,
/// so that the output is the same on every run.
Shape Minus(Shape a, Shape b);

} // namespace pictures
