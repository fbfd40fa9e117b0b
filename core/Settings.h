// The user's lasting choices, the keys that keep them in config.ini, and start-up resolution.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ConfigLocation.h"
#include "ExamFields.h"
#include "ini/AtomicFile.h"
#include "remote/RemoteKeys.h"

namespace tarvik {

/// The duration used when neither the file nor the command line gives one.
inline constexpr std::uint32_t kFallbackDuration = 120;

/// The longest title, in characters (Unicode code points, as the reading counts them): a longer
/// one is cut there.
inline constexpr std::size_t kTitleLength = 64;

/// The design's six settings, then those beyond it (the room's: warning stages, time over, a
/// title, the end time; the exam board's), each off by default; colours are 0x00BBGGRR, red in the
/// low byte. DesignSettings() gives the values a start without config.ini begins with.
struct Settings {
    std::uint32_t Tarvik = 0; // seconds
    std::uint32_t BGColor = 0;
    std::uint32_t FColor = 0;
    bool HideTool = false;
    bool QuitFull = false;
    bool EnableSound = false;

    std::uint32_t WarnAt = 0; // seconds left from which the digits are WarnColor; 0: never
    std::uint32_t WarnColor = 0;
    std::uint32_t UrgentAt = 0; // the same for UrgentColor, which wins where both apply
    std::uint32_t UrgentColor = 0;
    bool Overtime = false;      // after the end, count the time over
    bool Flash = false;         // the background blinks for the first ten seconds of the end
    std::string Title;          // above the digits in full screen, and the window's title
    bool ShowEnd = false;       // the clock time of the end, under the digits in full screen
    std::uint32_t Audience = 0; // the monitor (1: the primary) of the audience's view; 0: none

    bool Exam = false;   // the exam board
    std::string Subject; // the board's subject and room
    std::string Room;
    std::uint32_t Reading = 0; // seconds of reading time before the writing time
    std::string Extra;         // the extra-time rows' percents, "25,50" (NumberList)
    std::string Announce;      // seconds before each row's end, "1800,900,300"
    std::string StartAt;       // the local time "HH:MM" of a set start; empty: 开始 starts it

    bool Remote = false;      // the remote: a server for phones and show controllers
    std::uint32_t Port = 0;   // its TCP port
    std::string Bind;         // the address it listens on; empty: every address
    std::string ControlToken; // the secret that drives the count-down (base64url)
    std::string ViewToken;    // the secret that only watches it

    bool operator==(const Settings&) const = default;
};

/// One key of config.ini: its section, its name, its field, the design value (what a start
/// without config.ini begins with, and what the settings dialog's controls show at first), the
/// default a read of the file falls back to when the key is missing or not a number, the lowest
/// and highest numbers it takes (one outside them is malformed, and takes the default too), and
/// for a text the most characters it keeps (its values are both the empty text) and, for a text
/// that holds a list or a time, whether a text is well-formed (one that is not is the empty
/// text, its default). The settings
/// dialog's controls take their ranges from here, so that a value the file may hold is never cut
/// by an OK.
struct SettingsKey {
    std::string_view section;
    std::string_view name;
    std::variant<std::uint32_t Settings::*, bool Settings::*, std::string Settings::*> field;
    std::uint32_t designValue;
    std::int32_t readDefault;
    std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    std::size_t longest = 0;
    bool (*wellFormed)(std::string_view) = nullptr;
};

/// The design's section; the keys beyond the design go in a section of their own.
inline constexpr std::string_view kSection = "main";
inline constexpr std::string_view kStageSection = "stage";
inline constexpr std::string_view kExamSection = "exam";
inline constexpr std::string_view kRemoteSection = "remote";

/// The longest reading time, in seconds: a day.
inline constexpr std::int32_t kLongestReading = 86400;

/// Every key, in the order the file is read and written: a section's keys together.
// clang-format off
inline constexpr auto kSettingsKeys = std::to_array<SettingsKey>({
    {kSection, "Tarvik", &Settings::Tarvik, 0, 0},
    {kSection, "BGColor", &Settings::BGColor, 16763955, 16763955}, // light sky blue, 0x00FFCC33
    {kSection, "FColor", &Settings::FColor, 16777215, 16777215},   // white
    {kSection, "HideTool", &Settings::HideTool, 1, 1},
    {kSection, "QuitFull", &Settings::QuitFull, 0, 0},
    {kSection, "EnableSound", &Settings::EnableSound, 1, 0}, // on without a file, off when it lacks it
    {kStageSection, "WarnAt", &Settings::WarnAt, 0, 0, 0},
    {kStageSection, "WarnColor", &Settings::WarnColor, 49151, 49151}, // amber, 0x0000BFFF
    {kStageSection, "UrgentAt", &Settings::UrgentAt, 0, 0, 0},
    {kStageSection, "UrgentColor", &Settings::UrgentColor, 255, 255}, // red
    {kStageSection, "Overtime", &Settings::Overtime, 0, 0},
    {kStageSection, "Flash", &Settings::Flash, 0, 0},
    {kStageSection, "Title", &Settings::Title, 0, 0, 0, 0, kTitleLength},
    {kStageSection, "ShowEnd", &Settings::ShowEnd, 0, 0},
    {kStageSection, "Audience", &Settings::Audience, 0, 0, 0},
    {kExamSection, "Exam", &Settings::Exam, 0, 0},
    {kExamSection, "Subject", &Settings::Subject, 0, 0, 0, 0, kTitleLength},
    {kExamSection, "Room", &Settings::Room, 0, 0, 0, 0, kTitleLength},
    {kExamSection, "Reading", &Settings::Reading, 0, 0, 0, kLongestReading},
    {kExamSection, "Extra", &Settings::Extra, 0, 0, 0, 0, kTitleLength, WellFormedExtra},
    {kExamSection, "Announce", &Settings::Announce, 0, 0, 0, 0, kTitleLength, WellFormedAnnounce},
    {kExamSection, "StartAt", &Settings::StartAt, 0, 0, 0, 0, kTitleLength, WellFormedStartAt},
    {kRemoteSection, "Remote", &Settings::Remote, 0, 0},
    {kRemoteSection, "Port", &Settings::Port, 8610, 8610, 1, 65535},
    {kRemoteSection, "Bind", &Settings::Bind, 0, 0, 0, 0, kTitleLength, WellFormedBind},
    {kRemoteSection, "ControlToken", &Settings::ControlToken, 0, 0, 0, 0, kTitleLength, WellFormedToken},
    {kRemoteSection, "ViewToken", &Settings::ViewToken, 0, 0, 0, 0, kTitleLength, WellFormedToken},
});
// clang-format on

/// Every field at its key's design value.
Settings DesignSettings();

/// The row of the key `name` in `section`; std::out_of_range for a key the table lacks.
const SettingsKey& KeyOf(std::string_view section, std::string_view name);
/// A number's or a flag's value (0 or 1) through its row.
std::int64_t NumberIn(const Settings& s, const SettingsKey& key);
/// Sets a number or a flag through its row, brought into the row's range.
void SetNumber(Settings& s, const SettingsKey& key, std::int64_t value);
/// A text through its row.
const std::string& TextIn(const Settings& s, const SettingsKey& key);
/// Sets a text through its row, by its text rule (KeptText).
void SetText(Settings& s, const SettingsKey& key, std::string_view text);
/// A text as its row keeps it: TitleOf, then the empty text when the row's wellFormed refuses it.
std::string KeptText(const SettingsKey& key, std::string_view text);

/// Core's rule for the characters of a text key: UTF-8 `text` with each control character (C0,
/// DEL, and C1, U+0080 to U+009F) and each line or paragraph separator (U+2028, U+2029) replaced
/// by a space, every other byte as it is. A line break written into config.ini would end the
/// key's line there and make the rest lines of their own (a "[main]" pasted into a title, say).
/// It keeps the length in characters and trims nothing, so that a field may apply it as it is
/// edited; TitleOf is the whole rule for the text kept.
std::string PlainText(std::string_view text);

/// The first `count` characters of UTF-8 `text`, never part of one (an emoji's four bytes are
/// kept or cut together): a text row's limit (its `longest`) in the field, the reading and the
/// save alike.
std::string CutToCharacters(std::string_view text, std::size_t count);

/// A title as Tarvik keeps it, from the file or given to a save: empty when it is not UTF-8;
/// else PlainText, without the spaces at either end (which a read would trim), cut to
/// kTitleLength characters (CutToCharacters). What a save writes of it reads back the same.
std::string TitleOf(std::string_view text);

/// config.ini in the given folder (the executable's).
std::filesystem::path ConfigPath(const std::filesystem::path& folder);

/// Start-up values: the built-in ones, replaced by every key of the file when it exists (missing
/// or malformed keys take their read defaults), then the duration by the first argument in
/// minutes, and a zero duration by kFallbackDuration. A file that is there but cannot be read
/// counts as none, and `read`, when given, says so (else Done, or Missing).
Settings ResolveStartup(const std::filesystem::path& configFile,
                        std::optional<std::string_view> firstArgument, FileRead* read = nullptr);

/// SaveSettings into the files' own, or where no own file can be written (ConfigFiles's
/// `unwritable`), IniFileError with the reason and nothing written.
void SaveSettings(const ConfigFiles& files, const Settings& settings);

/// Writes every key in order, in one crash-safe replacement of the file: it holds either all
/// the new values or, after a crash or a failure, all the old ones. [main], the design's section,
/// is always written; any other section only when one of its keys differs from what the key reads
/// as when it is missing (its read default), or when the file already has that section, which is
/// then kept and updated. A text is written as TitleOf keeps it, in one more pair of quotes where
/// a read would take its own away. A file that holds a token of the remote is left readable by
/// its owner only. Throws IniFileError when the file cannot be written.
void SaveSettings(const std::filesystem::path& configFile, const Settings& settings);

} // namespace tarvik
