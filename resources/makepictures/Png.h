// The PNG writer, for the desktop's icon theme and the icon's largest image.
#pragma once

#include <string>

#include "Raster.h"

namespace pictures {

/// A PNG of 8-bit RGBA, its rows unfiltered, deflated.
std::string Png(const Image& image);

} // namespace pictures
