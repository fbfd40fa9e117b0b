// What the remote tells a page or a show controller of the count-down at one moment, and the
// commands it takes: the value the window hands the remote server, and the server renders as
// JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

/// One exam board row, as the remote tells it.
struct RemoteRow {
    std::string name;           // "标准", "延时25%"
    std::int64_t endsAtMs = 0;  // the end, milliseconds of the Unix epoch
    std::int64_t remaining = 0; // seconds
    bool ended = false;

    bool operator==(const RemoteRow&) const = default;
};

struct RemoteState {
    std::string phase;          // "full", "running", "paused", "ended", "over"
    std::int64_t remaining = 0; // seconds
    std::int64_t over = 0;      // seconds counted since the end (with Overtime)
    std::int64_t duration = 0;  // seconds
    std::string text;           // the display's: "00:04:59", "时间到了"
    std::string title;
    std::uint32_t colour = 0;             // the digits' colour as the stage has it, 0x00BBGGRR
    std::optional<std::int64_t> endsAtMs; // while it runs
    std::int64_t nowMs = 0;               // Tarvik's wall clock
    bool exam = false;                    // an exam board is on
    bool examUnderWay = false;            // reset and a new duration are refused (409)
    std::vector<RemoteRow> rows;          // with an exam board

    bool operator==(const RemoteState&) const = default;
};

/// The commands a page or a controller sends.
enum class RemoteCommand { Start, Pause, Toggle, Reset, Plus, Minus, Duration };

} // namespace tarvik
