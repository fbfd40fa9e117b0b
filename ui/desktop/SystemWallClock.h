// The system's wall clock, as the toolkit reads it: the time of day that the count-down's end line
// (and whatever else tells the clock time) is shown in.
#pragma once

#include "WallClock.h"

/// The system's clock and the local time zone, summer time included.
tarvik::WallClock SystemWallClock();
