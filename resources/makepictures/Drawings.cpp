/*
 * Composes the pictures out of the primitives in Shapes.h; no pixel is made here. Coordinates are
 * grid units with y growing downwards, and the grid's size is not part of a result, so the caller
 * must give Render the matching number of units. The symbols are plain shapes without a colour,
 * which the caller adds once Framed has put the ring around them. The functions that return layers
 * fix the colours themselves, and the order of their list is the order of painting, from back to
 * front.
 */
#include "Drawings.h"

#include <cmath>

namespace pictures {
namespace {

constexpr Point kCentre{16, 16};
constexpr double kLine = 1.8;

} // namespace

// ---- The pictures, on a 32-unit grid ---------------------------------------------------------

Shape Framed(Shape symbol) {
    // The ring's outer edge lies 14.2 + 0.9 = 15.1 from the centre, so it spans 0.9 to 31.1 and is
    // not clipped by the 32-unit grid.
    return Union({Ring(kCentre, 14.2, kLine), symbol});
}

Shape PlaySymbol() {
    // The corners average to (16, 16), so the triangle's centre of gravity sits in the middle of
    // the ring.
    return Polygon({{12.5, 9.5}, {12.5, 22.5}, {23.0, 16.0}});
}

Shape PauseSymbol() {
    return Union({Box({13, 16}, 3.2, 12, 0), Box({19, 16}, 3.2, 12, 0)});
}

Shape AboutSymbol() {
    return Union({Disc({16, 9.6}, 1.7), Box({16, 17.6}, 2.8, 8.8, 0),
                  Box({14.6, 13.6}, 2.8, 1.6, 0), Box({16, 22.4}, 6.4, 1.6, 0)});
}

Shape SettingSymbol() {
    // The wrench runs from bottom left to top right, its open jaw at the top.
    const Shape wrenchHead = Minus(Disc({20.6, 11.4}, 4.2), Box({22.4, 9.6}, 3.0, 6.0, 45));
    // The jaw is cut out of the head before the handle joins it, so the cut leaves the handle's
    // round end whole.
    const Shape wrench = Union({Stroke({10.4, 21.6}, {19.4, 12.6}, 2.8), wrenchHead});
    // The hammer runs from bottom right to top left, its head across the handle at the top.
    const Shape hammer =
        Union({Stroke({21.8, 21.8}, {12.4, 12.4}, 2.6), Box({11.4, 11.4}, 9.0, 4.0, -45)});
    return Union({wrench, hammer});
}

Shape ResetSymbol() {
    const double r = 7.0;
    auto head = [&](double angle, double direction) {
        // A small triangle at the end of an arc, pointing along it.
        const double a = angle * kPi / 180;
        // y is subtracted because the screen's y grows downwards while angles run
        // counter-clockwise. This is the middle of the triangle's base; its point lies 3.4 further
        // along.
        const Point tip{kCentre.x + r * std::cos(a), kCentre.y - r * std::sin(a)};
        // The tangent of the circle: direction 1 points counter-clockwise, -1 clockwise. At 20
        // degrees with -1 it is about (0.34, 0.94), down and to the right.
        const Point along{-std::sin(a) * direction, -std::cos(a) * direction};
        const Point out{std::cos(a), -std::sin(a)};
        return Polygon({{tip.x + along.x * 3.4, tip.y + along.y * 3.4},
                        {tip.x + out.x * 3.0, tip.y + out.y * 3.0},
                        {tip.x - out.x * 3.0, tip.y - out.y * 3.0}});
    };
    // The arcs leave gaps of 40 degrees at the left and the right, and each head points clockwise
    // into one of them.
    return Union({Arc(kCentre, r, 2.2, 20, 160), Arc(kCentre, r, 2.2, 200, 340), head(20, -1),
                  head(200, -1)});
}

Shape CloseSymbol() {
    return Union(
        {Stroke({11.2, 11.2}, {20.8, 20.8}, 2.6), Stroke({20.8, 11.2}, {11.2, 20.8}, 2.6)});
}

// ---- The dialog buttons' pictures, on a 20-unit grid -----------------------------------------

std::vector<Layer> OkLayers() {
    const Rgba green{0.13, 0.62, 0.22, 1};
    return {{Union({Stroke({3.5, 10.5}, {8.0, 15.0}, 3.0), Stroke({8.0, 15.0}, {16.5, 4.5}, 3.0)}),
             green}};
}

std::vector<Layer> CancelLayers() {
    const Rgba red{0.85, 0.16, 0.14, 1};
    return {{Union({Stroke({4.5, 4.5}, {15.5, 15.5}, 3.0), Stroke({15.5, 4.5}, {4.5, 15.5}, 3.0)}),
             red}};
}

// ---- The icon, on a 48-unit grid -------------------------------------------------------------

std::vector<Layer> IconLayers() {
    const Point c{22, 22};
    const Rgba face{0.97, 0.98, 1.0, 1}, rim{0.20, 0.25, 0.32, 1}, blue{0.12, 0.45, 0.90, 1};
    std::vector<Shape> ticks;
    for (int i = 0; i < 12; ++i) {
        // Tick 0 is at twelve o'clock, since the sine goes to x and the cosine is taken from y.
        // The quarter hours start further in and so are longer.
        const double a = i * 30 * kPi / 180, inner = i % 3 == 0 ? 14.0 : 15.5;
        ticks.push_back(Stroke({c.x + inner * std::sin(a), c.y - inner * std::cos(a)},
                               {c.x + 17.0 * std::sin(a), c.y - 17.0 * std::cos(a)}, 1.8));
    }
    const Shape hands =
        Union({Stroke(c, {c.x, c.y - 12}, 2.4), Stroke(c, {c.x + 8, c.y + 3}, 2.8), Disc(c, 2.2)});
    const Shape note = Union({Ellipse({33, 40}, 5.2, 3.8, -25), Box({37.3, 28.5}, 2.4, 22, 0),
                              Polygon({{36.1, 17.5}, {44.5, 22.5}, {44.5, 27.0}, {36.1, 22.0}})});
    // The note again with each part enlarged. Painted in the face's colour beneath the blue one,
    // it keeps the note apart from the hands and the rim.
    const Shape noteOutline =
        Union({Ellipse({33, 40}, 7.0, 5.6, -25), Box({37.3, 28.5}, 5.6, 25, 0),
               Polygon({{34.5, 14.8}, {46.5, 21.6}, {46.5, 29.5}, {34.5, 24.4}})});
    // The smaller face disc over the rim disc leaves a visible band 20.5 - 18.3 = 2.2 wide.
    return {{Disc(c, 20.5), rim}, {Disc(c, 18.3), face}, {Union(ticks), rim},
            {hands, rim},         {noteOutline, face},   {note, blue}};
}

} // namespace pictures
