// What the pictures show: the bar's six symbols in white rings on a 32-unit grid, the dialog's
// check mark and cross on a 20-unit grid, and the icon (a clock face with a blue note in front)
// on a 48-unit grid.
#pragma once

#include <vector>

#include "Raster.h"

namespace pictures {

inline constexpr Rgba kWhite{1, 1, 1, 1};

/// A bar button's symbol in its ring.
Shape Framed(Shape symbol);
Shape PlaySymbol();
Shape PauseSymbol();
Shape AboutSymbol();
Shape SettingSymbol();
Shape ResetSymbol();
Shape CloseSymbol();
std::vector<Layer> OkLayers();
std::vector<Layer> CancelLayers();
std::vector<Layer> IconLayers();

} // namespace pictures
