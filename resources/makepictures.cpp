// Draws Tarvik's button pictures and its icon: anti-aliased shapes written as 32-bit BMP, ICO and
// PNG.
//
// Usage: makepictures OUTPUT_FOLDER
// Writes, at the sizes of the table resources/picturesizes.txt: play.bmp, pause.bmp, about.bmp,
// setting.bmp, reset.bmp, close.bmp (white line art on transparency), ok.bmp and cancel.bmp (a
// green check mark and a red cross), each of them drawn again at the table's larger sizes
// (play-48.bmp, ok-30.bmp ...), the window's icon as icon16.bmp ..., the icon for the desktop's
// icon theme as icon16.png ...; and MAINICON.ico (48 and 32 pixels at 32, 8 and 4 bits, then 16,
// 20, 24, 40, 64 and 256 pixels), icon.svg, and the Windows installer's picture for its first
// and last pages, installer.bmp.
// The output depends on nothing but this file and the table, so the committed pictures can be
// checked against a fresh run.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "GeneratedFile.h"
#include "PictureSizes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x, y;
};

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A number for SVG: at most three decimals, no trailing zeros.
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

// A shape: a test of whether a point (in the picture's own units) lies inside it, and the same
// shape as SVG elements, filled (or, for lines and rings, stroked) in the colour of the group
// they stand in.
struct Shape {
    std::function<bool(Point)> inside;
    std::string svg;
    bool operator()(Point p) const { return inside(p); }
};

Shape Disc(Point c, double r) {
    return {[=](Point p) { return Distance(p, c) <= r; },
            "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) + "\"/>"};
}

Shape Ring(Point c, double r, double width) {
    return {[=](Point p) { return std::abs(Distance(p, c) - r) <= width / 2; },
            "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(r) +
                "\" fill=\"none\" stroke-width=\"" + Num(width) + "\"/>"};
}

// Part of a ring, from angle `from` to `to` (degrees, counter-clockwise, 0 pointing right).
Shape Arc(Point c, double r, double width, double from, double to) {
    return {[=](Point p) {
                if (std::abs(Distance(p, c) - r) > width / 2)
                    return false;
                double a = std::atan2(c.y - p.y, p.x - c.x) * 180 / kPi;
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
                return "<path d=\"M " + at(from) + " A " + Num(r) + " " + Num(r) + " 0 " +
                       (to - from > 180 ? "1" : "0") + " 0 " + at(to) +
                       "\" fill=\"none\" stroke-width=\"" + Num(width) + "\"/>";
            }()};
}

// A line from a to b with round ends.
Shape Stroke(Point a, Point b, double width) {
    return {[=](Point p) {
                const double dx = b.x - a.x, dy = b.y - a.y;
                double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
                t = std::fmax(0, std::fmin(1, t));
                return Distance(p, {a.x + t * dx, a.y + t * dy}) <= width / 2;
            },
            "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" +
                Num(b.y) + "\" stroke-width=\"" + Num(width) + "\" stroke-linecap=\"round\"/>"};
}

// A convex polygon, corners in either order.
Shape Polygon(std::vector<Point> corners) {
    std::string points;
    for (const Point& corner : corners)
        points += (points.empty() ? "" : " ") + Num(corner.x) + "," + Num(corner.y);
    return {[=](Point p) {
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

// A rectangle of the given size centred on c and turned by `angle` degrees.
Shape Box(Point c, double w, double h, double angle) {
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
    return {[=](Point p) {
                for (const Shape& s : parts)
                    if (s(p))
                        return true;
                return false;
            },
            svg};
}

// In SVG, `a` through a mask that hides `b`; the masks are numbered in the order they are made,
// so that the output is the same on every run.
Shape Minus(Shape a, Shape b) {
    static int masks = 0;
    const std::string id = "minus" + std::to_string(++masks);
    return {[=](Point p) { return a(p) && !b(p); },
            "<mask id=\"" + id + "\" maskUnits=\"userSpaceOnUse\" x=\"-1000\" y=\"-1000\" " +
                "width=\"3000\" height=\"3000\"><rect x=\"-1000\" y=\"-1000\" width=\"3000\" " +
                "height=\"3000\" fill=\"#fff\"/><g fill=\"#000\" stroke=\"#000\">" + b.svg +
                "</g></mask><g mask=\"url(#" + id + ")\">" + a.svg + "</g>"};
}

struct Rgba {
    double r, g, b, a;
};

// One coloured shape; layers are painted in order, each over the ones before.
struct Layer {
    Shape shape;
    Rgba colour;
};

// Straight (not premultiplied) RGBA, rows top to bottom.
struct Image {
    int size;
    std::vector<std::array<std::uint8_t, 4>> pixels;
};

// Renders layers drawn on a `units` x `units` grid into a size x size picture, 8 x 8 samples a
// pixel.
Image Render(const std::vector<Layer>& layers, double units, int size) {
    constexpr int kSamples = 8;
    Image image{size,
                std::vector<std::array<std::uint8_t, 4>>(static_cast<std::size_t>(size * size))};
    const double scale = units / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0; // premultiplied sums over the samples
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p{(x + (sx + 0.5) / kSamples) * scale,
                                  (y + (sy + 0.5) / kSamples) * scale};
                    double pr = 0, pg = 0, pb = 0, pa = 0;
                    for (const Layer& layer : layers) {
                        if (!layer.shape(p))
                            continue;
                        const Rgba& c = layer.colour;
                        pr = c.r * c.a + pr * (1 - c.a);
                        pg = c.g * c.a + pg * (1 - c.a);
                        pb = c.b * c.a + pb * (1 - c.a);
                        pa = c.a + pa * (1 - c.a);
                    }
                    r += pr, g += pg, b += pb, a += pa;
                }
            }
            auto& px = image.pixels[static_cast<std::size_t>(y * size + x)];
            const double n = kSamples * kSamples;
            auto channel = [&](double premultiplied) {
                return static_cast<std::uint8_t>(std::lround(a > 0 ? 255 * premultiplied / a : 0));
            };
            px = {channel(r), channel(g), channel(b),
                  static_cast<std::uint8_t>(std::lround(255 * a / n))};
        }
    }
    return image;
}

// ---- The pictures, on a 32-unit grid ---------------------------------------------------------

constexpr Point kCentre{16, 16};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr double kLine = 1.8;

Shape Framed(Shape symbol) {
    return Union({Ring(kCentre, 14.2, kLine), symbol});
}

Shape PlaySymbol() {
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
        const Point tip{kCentre.x + r * std::cos(a), kCentre.y - r * std::sin(a)};
        const Point along{-std::sin(a) * direction, -std::cos(a) * direction};
        const Point out{std::cos(a), -std::sin(a)};
        return Polygon({{tip.x + along.x * 3.4, tip.y + along.y * 3.4},
                        {tip.x + out.x * 3.0, tip.y + out.y * 3.0},
                        {tip.x - out.x * 3.0, tip.y - out.y * 3.0}});
    };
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

// ---- The icon, on a 48-unit grid: a clock face with a blue note in front ---------------------

std::vector<Layer> IconLayers() {
    const Point c{22, 22};
    const Rgba face{0.97, 0.98, 1.0, 1}, rim{0.20, 0.25, 0.32, 1}, blue{0.12, 0.45, 0.90, 1};
    std::vector<Shape> ticks;
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30 * kPi / 180, inner = i % 3 == 0 ? 14.0 : 15.5;
        ticks.push_back(Stroke({c.x + inner * std::sin(a), c.y - inner * std::cos(a)},
                               {c.x + 17.0 * std::sin(a), c.y - 17.0 * std::cos(a)}, 1.8));
    }
    const Shape hands =
        Union({Stroke(c, {c.x, c.y - 12}, 2.4), Stroke(c, {c.x + 8, c.y + 3}, 2.8), Disc(c, 2.2)});
    const Shape note = Union({Ellipse({33, 40}, 5.2, 3.8, -25), Box({37.3, 28.5}, 2.4, 22, 0),
                              Polygon({{36.1, 17.5}, {44.5, 22.5}, {44.5, 27.0}, {36.1, 22.0}})});
    const Shape noteOutline =
        Union({Ellipse({33, 40}, 7.0, 5.6, -25), Box({37.3, 28.5}, 5.6, 25, 0),
               Polygon({{34.5, 14.8}, {46.5, 21.6}, {46.5, 29.5}, {34.5, 24.4}})});
    return {{Disc(c, 20.5), rim}, {Disc(c, 18.3), face}, {Union(ticks), rim},
            {hands, rim},         {noteOutline, face},   {note, blue}};
}

// ---- Files ------------------------------------------------------------------------------------

// Pixels bottom row first, each as blue, green, red, alpha.
std::string BottomUpBgra(const Image& image) {
    std::string out;
    for (int y = image.size - 1; y >= 0; --y) {
        for (int x = 0; x < image.size; ++x) {
            const auto& p = image.pixels[static_cast<std::size_t>(y * image.size + x)];
            out += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0]),
                    static_cast<char>(p[3])};
        }
    }
    return out;
}

// A .bmp file: the file header, the info header's common fields (96 DPI, no palette), `rest`
// of the info header after them, and the pixels, bottom row first.
std::string BitmapFile(std::uint32_t infoHeader, int width, int height, int bits,
                       std::uint32_t compression, const std::string& rest,
                       const std::string& pixels) {
    constexpr std::uint32_t kFileHeader = 14;
    std::string out = "BM";
    Put32(out, kFileHeader + infoHeader + static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 0);
    Put32(out, kFileHeader + infoHeader);
    Put32(out, infoHeader);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1); // planes
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, compression);
    Put32(out, static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 3780); // 96 DPI in pixels a metre
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    return out + rest + pixels;
}

// A BITMAPV5HEADER bitmap: 32 bits a pixel, uncompressed, with explicit masks so that readers
// take the fourth byte as alpha.
std::string Bitmap(const Image& image) {
    std::string masks;
    for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        Put32(masks, mask);
    Put32(masks, 0x73524742);               // 'sRGB'
    masks.append(124 - 60, '\0');           // end points, gamma, intent, profile: unused
    constexpr std::uint32_t kBitFields = 3; // plain pixels described by the masks
    return BitmapFile(124, image.size, image.size, 32, kBitFields, masks, BottomUpBgra(image));
}

// The installer's picture for its first and last pages, 164 x 314 (the size those pages show,
// in 24 bits, which every version of them takes): the icon at 128 pixels on the light sky blue
// of Tarvik's window, a little above the middle.
std::string WizardBitmap(const Image& icon) {
    constexpr int kWidth = 164, kHeight = 314, kTop = 72;
    constexpr std::array<double, 3> kSky{0x33, 0xCC, 0xFF}; // red, green, blue
    const int left = (kWidth - icon.size) / 2;
    const std::uint32_t rowBytes = (kWidth * 3 + 3) / 4 * 4;
    std::string pixels;
    for (int y = kHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kWidth; ++x) {
            const bool inIcon =
                x >= left && x < left + icon.size && y >= kTop && y < kTop + icon.size;
            const std::array<std::uint8_t, 4> p =
                inIcon ? icon.pixels[static_cast<std::size_t>((y - kTop) * icon.size + x - left)]
                       : std::array<std::uint8_t, 4>{0, 0, 0, 0};
            for (int channel : {2, 1, 0}) { // blue, green, red
                const double a = p[3] / 255.0;
                row.push_back(static_cast<char>(
                    std::lround(p[static_cast<std::size_t>(channel)] * a +
                                kSky[static_cast<std::size_t>(channel)] * (1 - a))));
            }
        }
        row.resize(rowBytes, '\0');
        pixels += row;
    }
    return BitmapFile(40, kWidth, kHeight, 24, 0 /* BI_RGB */, "", pixels);
}

// The palettes of the icon's 4- and 8-bit images, as red, green, blue: the 16 colours of the
// Windows standard palette, and a 6 x 6 x 6 cube with 40 greys.
std::vector<std::array<std::uint8_t, 3>> Palette(int bits) {
    std::vector<std::array<std::uint8_t, 3>> colours;
    if (bits == 4) {
        colours = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        return colours;
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours.push_back({static_cast<std::uint8_t>(r * 51),
                                   static_cast<std::uint8_t>(g * 51),
                                   static_cast<std::uint8_t>(b * 51)});
    for (int i = 0; i < 40; ++i) {
        const auto grey = static_cast<std::uint8_t>(std::lround((i + 1) * 255.0 / 41));
        colours.push_back({grey, grey, grey});
    }
    return colours;
}

// The pixels as indices into `palette`, bottom row first, each row padded to four bytes; a
// pixel less than half opaque is index 0, which the AND mask makes transparent.
std::string PalettedPixels(const Image& image, int bits,
                           const std::vector<std::array<std::uint8_t, 3>>& palette) {
    std::string out;
    const std::size_t rowBytes = static_cast<std::size_t>((image.size * bits + 31) / 32 * 4);
    for (int y = image.size - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < image.size; ++x) {
            const auto& p = image.pixels[static_cast<std::size_t>(y * image.size + x)];
            std::size_t best = 0;
            if (p[3] >= 128) {
                int nearest = 1 << 30;
                for (std::size_t i = 0; i < palette.size(); ++i) {
                    int d = 0;
                    for (std::size_t c = 0; c < 3; ++c)
                        d += (p[c] - palette[i][c]) * (p[c] - palette[i][c]);
                    if (d < nearest)
                        nearest = d, best = i;
                }
            }
            if (bits == 8)
                row[static_cast<std::size_t>(x)] = static_cast<char>(best);
            else
                row[static_cast<std::size_t>(x / 2)] = static_cast<char>(
                    row[static_cast<std::size_t>(x / 2)] | (x % 2 ? best : best << 4));
        }
        out += row;
    }
    return out;
}

// One icon image of 32, 8 or 4 bits a pixel: a BITMAPINFOHEADER of double height, the palette
// (for 8 and 4 bits), the pixels, then the AND mask.
std::string IconImage(const Image& image, int bits = 32) {
    std::string out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(image.size));
    Put32(out, static_cast<std::uint32_t>(image.size * 2));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);
    const std::size_t maskRow = static_cast<std::size_t>((image.size + 31) / 32 * 4);
    const auto palette = bits == 32 ? std::vector<std::array<std::uint8_t, 3>>{} : Palette(bits);
    const std::string pixels =
        bits == 32 ? BottomUpBgra(image) : PalettedPixels(image, bits, palette);
    Put32(out, static_cast<std::uint32_t>(pixels.size() +
                                          maskRow * static_cast<std::size_t>(image.size)));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    for (const auto& colour : palette)
        out += {static_cast<char>(colour[2]), static_cast<char>(colour[1]),
                static_cast<char>(colour[0]), '\0'};
    out += pixels;
    for (int y = image.size - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < image.size; ++x) {
            if (image.pixels[static_cast<std::size_t>(y * image.size + x)][3] == 0)
                row[static_cast<std::size_t>(x / 8)] =
                    static_cast<char>(row[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

std::string Png(const Image& image);

// One image of an .ico file: its size, its bits a pixel and how it is stored (256 pixels as a
// PNG, as Windows stores its own).
struct IconEntry {
    Image image;
    int bits;
    bool png;
};

std::string Icon(const std::vector<IconEntry>& entries) {
    std::string out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    std::vector<std::string> bodies;
    for (const IconEntry& entry : entries)
        bodies.push_back(entry.png ? Png(entry.image) : IconImage(entry.image, entry.bits));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int size = entries[i].image.size;
        out.push_back(static_cast<char>(size == 256 ? 0 : size)); // 0 stands for 256
        out.push_back(static_cast<char>(size == 256 ? 0 : size));
        out.push_back(static_cast<char>(entries[i].bits == 4 ? 16 : 0)); // colours in the palette
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<std::uint32_t>(entries[i].bits));
        Put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const std::string& body : bodies)
        out += body;
    return out;
}

// The icon as SVG, for the desktop's icon theme: the layers in order, each a group in its colour.
std::string Svg(const std::vector<Layer>& layers, double units) {
    auto hex = [](double c) {
        char text[3];
        std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(std::lround(c * 255)));
        return std::string(text);
    };
    const std::string size = Num(units);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" +
                      size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
    for (const Layer& layer : layers) {
        const std::string colour =
            "#" + hex(layer.colour.r) + hex(layer.colour.g) + hex(layer.colour.b);
        out += "<g fill=\"" + colour + "\" stroke=\"" + colour + "\" stroke-width=\"0\">" +
               layer.shape.svg + "</g>\n";
    }
    return out + "</svg>\n";
}

void PutBig32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(v >> shift & 0xFF));
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    out += typed;
    PutBig32(out, Crc32(typed));
}

// Bits for a deflate stream, the first of each byte in its lowest bit.
class BitWriter {
public:
    // COUNT bits of VALUE, its lowest bit first (the lengths' and distances' extra bits).
    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0)
                bytes_.push_back(0);
            bytes_.back() = static_cast<char>(bytes_.back() | ((value >> i) & 1) << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    // A Huffman code of LENGTH bits, its highest bit first.
    void PutCode(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Put(code >> i, 1);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    int used_ = 0;
};

// A literal byte, the end of the block (256) or a length's code (257...285), in the fixed codes.
void PutSymbol(BitWriter& out, int symbol) {
    if (symbol < 144)
        out.PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
        out.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.PutCode(symbol - 256, 7);
    else
        out.PutCode(0xC0 + symbol - 280, 8);
}

// A base and its extra bits, for the lengths' and the distances' codes.
struct CodeBase {
    int base;
    int extra;
};
constexpr std::array<CodeBase, 29> kLengthCodes = {{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};
constexpr std::array<CodeBase, 30> kDistanceCodes = {{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
    {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
    {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
    {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13},
}};

// The index of the last code whose base is at most VALUE.
template <std::size_t N> std::size_t CodeOf(const std::array<CodeBase, N>& codes, int value) {
    std::size_t code = 0;
    while (code + 1 < N && codes[code + 1].base <= value)
        ++code;
    return code;
}

// DATA as one deflate block of the fixed codes (RFC 1951), its repeats found through chains of
// the places where each three bytes were seen: exact, the same on every run, and a fraction of
// stored blocks for pictures of flat areas.
std::string Deflate(const std::string& data) {
    constexpr int kWindow = 32768, kShortest = 3, kLongest = 258, kTries = 64;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(data[at]); };
    const auto hash = [&](std::size_t at) {
        return (byte(at) << 10 ^ byte(at + 1) << 5 ^ byte(at + 2)) & 0x7FFF;
    };
    std::vector<long> head(0x8000, -1), previous(data.size(), -1);
    const auto remember = [&](std::size_t at) {
        if (at + kShortest > data.size())
            return;
        previous[at] = head[hash(at)];
        head[hash(at)] = static_cast<long>(at);
    };
    BitWriter out;
    out.Put(1, 1); // the last block
    out.Put(1, 2); // of the fixed codes
    for (std::size_t at = 0; at < data.size();) {
        int best = 0, distance = 0;
        if (at + kShortest <= data.size()) {
            const int limit = static_cast<int>(std::min<std::size_t>(kLongest, data.size() - at));
            long seen = head[hash(at)];
            for (int tries = 0; seen >= 0 && static_cast<long>(at) - seen <= kWindow &&
                                tries < kTries && best < limit;
                 ++tries, seen = previous[static_cast<std::size_t>(seen)]) {
                int length = 0;
                while (length < limit && byte(static_cast<std::size_t>(seen + length)) ==
                                             byte(at + static_cast<std::size_t>(length)))
                    ++length;
                if (length > best)
                    best = length, distance = static_cast<int>(static_cast<long>(at) - seen);
            }
        }
        if (best < kShortest) {
            PutSymbol(out, byte(at));
            remember(at++);
            continue;
        }
        const std::size_t length = CodeOf(kLengthCodes, best);
        PutSymbol(out, 257 + static_cast<int>(length));
        out.Put(static_cast<std::uint32_t>(best - kLengthCodes[length].base),
                kLengthCodes[length].extra);
        const std::size_t far = CodeOf(kDistanceCodes, distance);
        out.PutCode(static_cast<std::uint32_t>(far), 5);
        out.Put(static_cast<std::uint32_t>(distance - kDistanceCodes[far].base),
                kDistanceCodes[far].extra);
        for (int i = 0; i < best; ++i)
            remember(at++);
    }
    PutSymbol(out, 256);
    return out.Bytes();
}

// A PNG of 8-bit RGBA, its rows unfiltered, deflated.
std::string Png(const Image& image) {
    std::string raw;
    for (int y = 0; y < image.size; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < image.size; ++x) {
            const auto& p = image.pixels[static_cast<std::size_t>(y * image.size + x)];
            raw.append(reinterpret_cast<const char*>(p.data()), p.size());
        }
    }
    std::string zlib = "\x78\x01";
    std::uint32_t a = 1, b = 0; // Adler-32
    for (unsigned char byte : raw)
        a = (a + byte) % 65521, b = (b + a) % 65521;
    zlib += Deflate(raw);
    PutBig32(zlib, b << 16 | a);

    std::string header;
    PutBig32(header, static_cast<std::uint32_t>(image.size));
    PutBig32(header, static_cast<std::uint32_t>(image.size));
    header += {8, 6, 0, 0, 0}; // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", "");
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: makepictures OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    // Each picture of the table of sizes, on its grid: the button pictures on 32 units, the
    // dialog's on 20, the icon on 48.
    const std::vector<Layer> icon = IconLayers();
    const std::map<std::string_view, std::pair<std::vector<Layer>, double>> drawings = {
        {"play", {{{Framed(PlaySymbol()), kWhite}}, 32}},
        {"pause", {{{Framed(PauseSymbol()), kWhite}}, 32}},
        {"about", {{{Framed(AboutSymbol()), kWhite}}, 32}},
        {"setting", {{{Framed(SettingSymbol()), kWhite}}, 32}},
        {"reset", {{{Framed(ResetSymbol()), kWhite}}, 32}},
        {"close", {{{Framed(CloseSymbol()), kWhite}}, 32}},
        {"ok", {OkLayers(), 20}},
        {"cancel", {CancelLayers(), 20}},
        {"icon", {icon, 48}},
        {"theme", {icon, 48}},
    };
    bool ok = true;
    for (const PictureSizes& row : kPictureSizes) {
        const auto drawing = drawings.find(row.name);
        if (drawing == drawings.end()) {
            std::cerr << "makepictures: the table of sizes names " << row.name
                      << ", which it does not draw\n";
            return 1;
        }
        const auto& [layers, units] = drawing->second;
        const std::string name(row.name);
        for (const int size : row.sizes) {
            if (size == 0)
                break;
            const Image image = Render(layers, units, size);
            if (name == "icon") // the window's icon, as bitmaps the toolkit reads without a plugin
                ok = Save(folder, "icon" + std::to_string(size) + ".bmp", Bitmap(image)) && ok;
            else if (name == "theme") // the desktop's icon theme
                ok = Save(folder, "icon" + std::to_string(size) + ".png", Png(image)) && ok;
            else if (size == row.sizes[0]) // the design's picture
                ok = Save(folder, name + ".bmp", Bitmap(image)) && ok;
            else // drawn anew for a scaled screen, not the design's picture scaled up
                ok = Save(folder, name + "-" + std::to_string(size) + ".bmp", Bitmap(image)) && ok;
        }
    }
    // The design's 48 and 32 pixels at 32, 8 and 4 bits (the first image is the 48 at 32 bits),
    // then every other size Windows asks for: its title bars, taskbar and Explorer at 100-200 %.
    std::vector<IconEntry> entries;
    for (int bits : {32, 8, 4})
        for (int size : {48, 32})
            entries.push_back({Render(icon, 48, size), bits, false});
    for (int size : {16, 20, 24, 40, 64})
        entries.push_back({Render(icon, 48, size), 32, false});
    entries.push_back({Render(icon, 48, 256), 32, true});
    ok = Save(folder, "MAINICON.ico", Icon(entries)) && ok;
    ok = Save(folder, "icon.svg", Svg(icon, 48)) && ok;
    ok = Save(folder, "installer.bmp", WizardBitmap(Render(icon, 48, 128))) && ok;
    if (!ok) {
        std::cerr << "makepictures: cannot write to " << folder << "\n";
        return 1;
    }
    return 0;
}
