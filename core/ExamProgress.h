// The running exam's progress as exam-progress.ini keeps it, so that Tarvik started again after a
// crash, a power cut or a closed lid goes on with the same exam: when it started, its pauses and
// minute keys, the last second looked at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ini/AtomicFile.h"

namespace tarvik {

/// A command given to a running exam.
enum class ExamStep { Pause, Resume, More, Less };

struct ExamCommand {
    std::int64_t at = 0; // the second it acts at, UTC seconds
    ExamStep step = ExamStep::Pause;

    bool operator==(const ExamCommand&) const = default;
};

struct ExamProgress {
    std::optional<std::int64_t> start; // the second it started at (or starts at), UTC seconds
    std::vector<ExamCommand> commands; // in the order given, their seconds never going back
    std::int64_t seen = 0;             // the last second whose events were told
    std::int64_t armedAfter = 0;       // a set start at or before this second starts nothing

    bool operator==(const ExamProgress&) const = default;
};

/// What reading exam-progress.ini came to.
enum class ProgressRead {
    Missing,    // no file: no exam to resume
    Read,       // `progress` is the file's
    Unreadable, // there, but it could not be read, or what it holds is no progress
};

struct ReadProgress {
    ProgressRead read = ProgressRead::Missing;
    ExamProgress progress;
    std::string reason; // for Unreadable: what was wrong, for the box that reports it
};

/// exam-progress.ini beside config.ini.
std::filesystem::path ProgressPath(const std::filesystem::path& configFile);

/// Writes `progress` in one crash-safe replacement of the file (IniFile's WriteValues): after a
/// crash it holds the old progress or the new. Throws IniFileError when it cannot be written.
void SaveProgress(const std::filesystem::path& file, const ExamProgress& progress);

/// The file's progress; a key that is not what SaveProgress writes makes it Unreadable, never a
/// progress of the keys that could be read.
ReadProgress LoadProgress(const std::filesystem::path& file);

/// The box's text for a progress `file` that could not be read: why, and the name it was set
/// aside under (`setAside`), or, when it could not be moved, that it stays where it is.
std::string UnreadableProgressText(const ReadProgress& read, const std::filesystem::path& file,
                                   const std::filesystem::path& setAside);

/// The commands as the file spells them: "1798880500P,1798880560R,1798880600+,1798880660-".
std::string CommandsText(const std::vector<ExamCommand>& commands);
/// The commands of such a text; nothing when any part is not one.
std::optional<std::vector<ExamCommand>> CommandsOf(std::string_view text);

} // namespace tarvik
