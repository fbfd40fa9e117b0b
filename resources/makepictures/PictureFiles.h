// The picture files: 32-bit BMP, the installer's 24-bit BMP, ICO and SVG.
#pragma once

#include <string>
#include <vector>

#include "Raster.h"

namespace pictures {

/// A BITMAPV5HEADER bitmap: 32 bits a pixel, uncompressed, with explicit masks so that readers
/// take the fourth byte as alpha.
std::string Bitmap(const Image& image);
/// The installer's picture for its first and last pages, 164 x 314 (the size those pages show,
/// in 24 bits, which every version of them takes): the icon at 128 pixels on the light sky blue
/// of Tarvik's window, a little above the middle.
std::string WizardBitmap(const Image& icon);

/// One image of an .ico file: its size, its bits a pixel and how it is stored (256 pixels as a
/// PNG, as Windows stores its own).
struct IconEntry {
    Image image;
    int bits;
    bool png;
};

/// An .ico file of `entries`, in their order.
std::string Icon(const std::vector<IconEntry>& entries);
/// The icon as SVG, for the desktop's icon theme: the layers in order, each a group in its
/// colour.
std::string Svg(const std::vector<Layer>& layers, double units);

} // namespace pictures
