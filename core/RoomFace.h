// What the room sees of the count-down at one moment: the digits' text and colours, the title,
// the end line, the flash, the background and what a screen reader is told, worked out in one
// place; the one value that every face draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Countdown.h"
#include "ExamBoard.h"
#include "Settings.h"

namespace tarvik {

/// Colours are 0x00BBGGRR, as in Settings.
struct RoomFace {
    std::string digits;             // "00:04:59", "时间到了", "-00:00:42"
    std::uint32_t digitColour = 0;  // the stage's, or the background's while the flash is lit
    std::uint32_t lineColour = 0;   // the title's and the end line's
    std::uint32_t background = 0;   // BGColor, or UrgentColor while the flash is lit
    std::string title;              // above the digits in full screen
    bool titleLine = false;         // whether full screen shows the title's line
    bool endLine = false;           // whether full screen shows the end line
    std::string end;                // the end line's text ("结束时间 10:45", or empty)
    bool flashLit = false;          // the flash at the end is lit
    std::string description;        // what a screen reader is told beside the digits
    std::optional<ExamBoard> board; // with the exam board: full screen shows it in their place

    bool operator==(const RoomFace&) const = default;
};

/// The face at `now` by `settings`, with `endLine` as EndLine gives it and the flash `lit` or
/// not; no board.
RoomFace FaceOf(const Snapshot& now, const Settings& settings, std::string endLine, bool lit);

/// The digits' colour at `stage`: FColor, WarnColor or UrgentColor.
std::uint32_t DigitColour(Stage stage, const Settings& settings);

/// What a screen reader is told of the stage beside the digits' text ("" for none): a colour is
/// never the only sign of it.
std::string_view StageName(Stage stage);

/// The window's title: "Tarvik", or "TITLE - Tarvik".
std::string WindowTitle(std::string_view title);

} // namespace tarvik
