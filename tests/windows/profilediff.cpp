// Tarvik's private-profile layer against the platform's own (GetPrivateProfileStringW,
// GetPrivateProfileSectionNamesW, WritePrivateProfileStringW), run under Wine: a table of tricky
// files, then the inputs of a round-trip fuzzer corpus (the starting text and its writes), then
// a table of titles saved by Tarvik and read back by the platform.
//
// Reads: every key the platform lists in section "main", and Tarvik's six, in every spelling of
// the section name (ours and the file's own), read by both. Writes: the same writes made by
// both to copies of the file, then both copies read by the platform. Each difference is either
// one of the deliberate ones (kDeliberate, also in docs/config.md) or a failure, printed
// with the whole input.
// Usage: profilediff [CORPUS_FOLDER...]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RoundtripInput.h"
#include "Settings.h"
#include "WideText.h"
#include "ini/IniFile.h"
#include "ini/ProfileEncoding.h"
#include "ini/ProfileText.h"

namespace fs = std::filesystem;

namespace {

// Printable ASCII as it is; every other byte, and the backslash, as \xNN.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const unsigned char c : text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        const bool plain = c >= 0x20 && c < 0x7F && c != '\\';
        out += plain ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return out;
}

std::string Printable(const std::string& text) {
    return text.size() > 60 ? Escaped(text.substr(0, 60)) + "..." : Escaped(text);
}

// The test cannot go on without its input: a copy not written would compare an older one.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// A value as the platform reads it: the program's 2048-character buffer (at most 2047 read).
std::optional<std::string> PlatformValue(const fs::path& file, const std::wstring& section,
                                         const std::wstring& key) {
    static const wchar_t kMissing[] = L"\x1<missing>";
    std::wstring buffer(2048, L'\0');
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), kMissing, buffer.data(),
                                             2048, file.c_str());
    buffer.resize(n);
    if (buffer == kMissing)
        return std::nullopt;
    return Utf8(buffer);
}

// A double-NUL-terminated list from the platform, as strings.
std::vector<std::wstring> Listed(const std::wstring& buffer, DWORD length) {
    std::vector<std::wstring> names;
    for (std::size_t at = 0; at < length;) {
        const std::size_t end = buffer.find(L'\0', at);
        if (end == at || end == std::wstring::npos)
            break;
        names.push_back(buffer.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

std::vector<std::wstring> PlatformKeys(const fs::path& file, const std::wstring& section) {
    std::wstring buffer(1 << 16, L'\0');
    const DWORD n = GetPrivateProfileStringW(section.c_str(), nullptr, L"", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), file.c_str());
    return Listed(buffer, n);
}

// "main" as this program spells it, in other cases, and as the file spells it.
std::vector<std::wstring> SectionSpellings(const fs::path& file) {
    std::vector<std::wstring> spellings{L"main", L"MAIN", L"Main", L"mAiN"};
    std::wstring buffer(1 << 16, L'\0');
    const DWORD n = GetPrivateProfileSectionNamesW(buffer.data(), static_cast<DWORD>(buffer.size()),
                                                   file.c_str());
    for (const std::wstring& name : Listed(buffer, n))
        if (CompareStringOrdinal(name.c_str(), -1, L"main", -1, TRUE) == CSTR_EQUAL)
            spellings.push_back(name);
    return spellings;
}

std::vector<std::wstring> KeysToCompare(const std::vector<fs::path>& files,
                                        const std::vector<std::wstring>& spellings) {
    std::set<std::wstring> keys;
    for (const auto& key : tarvik::kSettingsKeys)
        keys.insert(Wide(std::string(key.name)));
    for (const fs::path& file : files)
        for (const std::wstring& section : spellings)
            for (const std::wstring& key : PlatformKeys(file, section))
                keys.insert(key);
    return {keys.begin(), keys.end()};
}

struct Input {
    std::string name;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> writes;
};

// The differences kept on purpose, each with the test that recognises it.
struct Deliberate {
    const char* reason;
    bool (*applies)(const Input& input);
};

bool HasNonAsciiWithoutMark(const Input& input) {
    const auto encoding = tarvik::DecodeProfile(input.bytes).encoding;
    if (encoding != tarvik::ProfileBytes::Encoding::Plain)
        return false;
    for (const unsigned char c : input.bytes)
        if (c >= 0x80)
            return true;
    return false;
}

// A NUL byte with a blank before it or more of its line after it. Tarvik's reader ends the line
// at a NUL, for every kind of line alike. The platform reads on past it (for the "=" or the
// closing bracket, and into names and values), trims no blank before it, and cuts the name or
// value at it only when it saves: "Tarvik<FF><NUL>k" is no key Tarvik to it until a save
// writes it as "Tarvik<FF>".
bool HasNulThePlatformReadsPast(const Input& input) {
    const std::string text = tarvik::DecodeProfile(input.bytes).text;
    for (std::size_t nul = text.find('\0'); nul != std::string::npos;
         nul = text.find('\0', nul + 1)) {
        const bool afterBlank = nul > 0 && std::string_view(" \t\v\f\x1A").find(text[nul - 1]) !=
                                               std::string_view::npos;
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n", nul), text.size());
        if (afterBlank || lineEnd > nul + 1)
            return true;
    }
    return false;
}

// A section named "" ("[]"): the platform's save writes no header for it, so its keys join the
// section before it; Tarvik's save leaves the line where it is.
bool HasSectionWithoutName(const Input& input) {
    bool found = false;
    tarvik::ProfileLines lines;
    auto take = [&](const tarvik::ProfileLine& line) {
        found = found || (line.kind == tarvik::LineKind::Section && line.name.empty());
        return !found;
    };
    if (lines.Feed(tarvik::DecodeProfile(input.bytes).text, take))
        lines.Finish(take);
    return found;
}

// A file with a UTF-8 byte-order mark whose bytes are not all UTF-8: the platform reads each
// such sequence as U+FFFD, Tarvik keeps the bytes as they are.
bool HasNonUtf8AfterMark(const Input& input) {
    const tarvik::ProfileBytes file = tarvik::DecodeProfile(input.bytes);
    return file.encoding == tarvik::ProfileBytes::Encoding::Utf8Bom && !file.text.empty() &&
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, file.text.data(),
                               static_cast<int>(file.text.size()), nullptr, 0) == 0;
}

// A UTF-16 file of an odd length: its last byte is no character to Tarvik (kept as it is on a
// save), while the platform makes one of it and of the byte that follows it in memory.
bool HasOddUtf16Length(const Input& input) {
    return !tarvik::DecodeProfile(input.bytes).tail.empty();
}

const Deliberate kDeliberate[] = {
    {"a file without a byte-order mark is UTF-8 to Tarvik, the ANSI code page to the platform",
     HasNonAsciiWithoutMark},
    {"a NUL byte ends the line for Tarvik; the platform reads past it", HasNulThePlatformReadsPast},
    {"a section named \"\" keeps its header in Tarvik's save; the platform's save drops it",
     HasSectionWithoutName},
    {"bytes that are not UTF-8 after a UTF-8 mark: Tarvik keeps them, the platform reads U+FFFD",
     HasNonUtf8AfterMark},
    {"an odd last byte of a UTF-16 file is no character to Tarvik; the platform makes one of it",
     HasOddUtf16Length},
};

struct Tally {
    int files = 0, keys = 0, same = 0, unexplained = 0;
    std::map<std::string, int> kept;
};

// Each tally prints at most this many differences; an input is printed whole while fewer than
// this many have been found in both.
constexpr int kShownDifferences = 40;

// The whole input, so that a difference that a fuzz run found can be replayed from the log.
void ShowInput(const Input& input) {
    std::printf("  %s starts as \"%s\"; its writes:", input.name.c_str(),
                Escaped(input.bytes).c_str());
    for (const auto& [key, value] : input.writes)
        std::printf(" %s=%s", key.c_str(), value.c_str());
    std::printf("\n");
}

// A difference that no rule keeps, or a step that failed: the test fails.
void Unexplained(Tally& tally, const Input& input, const std::string& what, const std::string& ours,
                 const std::string& theirs) {
    ++tally.keys;
    if (++tally.unexplained <= kShownDifferences)
        std::printf("DIFFERENT %s, %s: Tarvik %s, the platform %s\n", input.name.c_str(),
                    what.c_str(), Printable(ours).c_str(), Printable(theirs).c_str());
}

void Count(Tally& tally, const Input& input, const std::string& what, const std::string& ours,
           const std::string& theirs) {
    if (ours == theirs) {
        ++tally.keys;
        ++tally.same;
        return;
    }
    for (const Deliberate& d : kDeliberate)
        if (d.applies(input)) {
            ++tally.keys;
            ++tally.kept[d.reason];
            return;
        }
    Unexplained(tally, input, what, ours, theirs);
}

std::string Shown(const std::optional<std::string>& value) {
    return value ? "\"" + *value + "\"" : "<missing>";
}

void CompareReads(const Input& input, const fs::path& folder, Tally& tally) {
    const fs::path file = folder / "read.ini";
    WriteBytes(file, input.bytes);
    ++tally.files;
    const std::vector<std::wstring> spellings = SectionSpellings(file);
    for (const std::wstring& key : KeysToCompare({file}, spellings))
        for (const std::wstring& section : spellings) {
            const auto ours = tarvik::IniFile(file).ReadStrings(Utf8(section), {Utf8(key)});
            Count(tally, input, "[" + Utf8(section) + "] " + Utf8(key),
                  Shown(ours ? (*ours)[0] : std::nullopt),
                  Shown(PlatformValue(file, section, key)));
        }
}

void CompareWrites(const Input& input, const fs::path& folder, Tally& tally) {
    const fs::path theirs = folder / "theirs.ini", ours = folder / "ours.ini";
    WriteBytes(theirs, input.bytes);
    WriteBytes(ours, input.bytes);
    ++tally.files;
    for (const auto& [key, value] : input.writes)
        if (!WritePrivateProfileStringW(L"main", Wide(key).c_str(), Wide(value).c_str(),
                                        theirs.c_str()))
            Unexplained(tally, input, "the platform's save of " + key, "saved",
                        "failed, error " + std::to_string(GetLastError()));
    try {
        tarvik::IniFile(ours).WriteStrings("main", input.writes);
    } catch (const tarvik::IniFileError& e) {
        Unexplained(tally, input, "the save", e.what(), "saved");
        return;
    }
    std::vector<std::wstring> spellings = SectionSpellings(theirs);
    for (const std::wstring& s : SectionSpellings(ours))
        spellings.push_back(s);
    for (const std::wstring& key : KeysToCompare({theirs, ours}, spellings))
        for (const std::wstring& section : spellings)
            Count(tally, input, "after the writes, [" + Utf8(section) + "] " + Utf8(key),
                  Shown(PlatformValue(ours, section, key)),
                  Shown(PlatformValue(theirs, section, key)));
}

std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

const std::vector<std::pair<std::string, std::string>> kTableWrites = {
    {"Tarvik", "30"}, {"FColor", "255"}, {"EnableSound", "0"}};

std::vector<Input> TrickyFiles() {
    const std::string nul("a\0b", 3), zero(1, '\0');
    const std::pair<const char*, std::string> rows[] = {
        {"lf", "[main]\nTarvik=600\nBGColor=255\n"},
        {"crlf", "[main]\r\nTarvik=600\r\nBGColor=255\r\n"},
        {"lone_cr", "[main]\rTarvik=600\rBGColor=255\r"},
        {"mixed_breaks", "[main]\r\nTarvik=600\nBGColor=255\rFColor=1\r\n"},
        {"no_final_break", "[main]\nTarvik=600"},
        {"spaces_around", "  [main]  \n  Tarvik  =  600  \n"},
        {"tabs_around", "\t[main]\t\n\tTarvik\t=\t600\t\n"},
        {"vertical_tab_around", "\v[main]\v\n\vTarvik\v=\v600\v\n"},
        {"form_feed_around", "\f[main]\f\n\fTarvik\f=\f600\f\n"},
        {"no_break_space_around", "[main]\n\xC2\xA0Tarvik=600\xC2\xA0\n"},
        {"no_break_space_around_with_mark", "\xEF\xBB\xBF[main]\n\xC2\xA0Tarvik=600\xC2\xA0\n"},
        {"no_break_space_around_utf16", Utf16(u"[main]\r\n\u00A0Tarvik=600\u00A0\r\n", false)},
        {"spaces_in_section_name", "[ main ]\nTarvik=600\n"},
        {"double_quotes", "[main]\nTarvik=\"600\"\nBGColor=\"255\nFColor=\"\"\n"},
        {"doubled_quotes",
         "[main]\nTarvik=\"\"AI\" vs \"ML\"\"\nBGColor=\"'AI'\"\nFColor=\"\"\"\"\n"},
        {"quoted_blanks", "[main]\nTarvik=\"  AI \"\nBGColor=\"\tAI\"\n"},
        {"single_quotes", "[main]\nTarvik='600'\nBGColor='255\"\n"},
        {"duplicate_sections", "[main]\nTarvik=600\n[other]\nx=1\n[MAIN]\nTarvik=5\nFColor=7\n"},
        {"duplicate_keys", "[main]\nTarvik=600\ntarvik=5\nTARVIK=7\n"},
        {"missing_close_bracket", "[main\nTarvik=600\n"},
        {"missing_open_bracket", "main]\nTarvik=600\n"},
        {"text_after_bracket", "[main] comment\nTarvik=600\n"},
        {"empty_section_name", "[]\nTarvik=600\n[main]\nBGColor=1\n"},
        {"empty_section_name_after_main", "[main]\nTarvik=600\n[]\nHideTool=0\n"},
        {"empty_key_name", "[main]\n=600\nTarvik=\n"},
        {"key_without_equals", "[main]\nTarvik\nBGColor=1\n"},
        {"comments", "; first\n[main]\n;Tarvik=1\n# Tarvik=2\nTarvik=600 ; not a comment\n"},
        {"keys_before_any_section", "Tarvik=1\n[main]\nBGColor=2\n"},
        {"nul_in_value", "[main]\nTarvik=6" + nul + "00\n"},
        {"nul_in_key", "[main]\nTar" + nul + "vik=600\n"},
        {"nul_in_section", "[ma" + nul + "in]\nTarvik=600\n"},
        {"nul_after_section", "[main]x" + nul + "]\nTarvik=600\n"},
        {"nul_after_blank_in_key", "[main]\nTarvik\f" + zero + "k\n"},
        {"nul_after_blank_in_value", "[main]\nTarvik=600\t" + zero + "\n"},
        {"value_2047", "[main]\nTarvik=" + std::string(2047, '7') + "\n"},
        {"value_2048", "[main]\nTarvik=" + std::string(2048, '8') + "\n"},
        {"value_2047_chinese", "\xEF\xBB\xBF[main]\nTarvik=" +
                                   [] {
                                       std::string s;
                                       for (int i = 0; i < 2047; ++i)
                                           s += "\xE4\xB8\xAD";
                                       return s;
                                   }() +
                                   "\n"},
        {"utf8_without_mark", "[main]\n\xE6\x97\xB6\xE9\x95\xBF=600\nTarvik=60\n"},
        {"utf8_with_mark", "\xEF\xBB\xBF[main]\n\xE6\x97\xB6\xE9\x95\xBF=600\nTarvik=60\n"},
        {"utf8_mark_then_section", "\xEF\xBB\xBF[main]\nTarvik=600\n"},
        {"utf8_mark_then_not_utf8", "\xEF\xBB\xBF[main]\n\x9C=1\nTarvik=600\n"},
        {"utf16le", Utf16(u"[main]\r\nTarvik=600\r\n\u65F6\u957F=1\r\n", false)},
        {"utf16be", Utf16(u"[main]\r\nTarvik=600\r\n\u65F6\u957F=1\r\n", true)},
        {"utf16_odd_length", Utf16(u"[main]\r\nTarvik=600", false) + "X"},
        {"ctrl_z_at_end", "[main]\nTarvik=600\n\x1A"},
        {"ctrl_z_after_value", "[main]\nTarvik=600\x1A"},
        {"ctrl_z_inside_value", "[main]\nTarvik=6\x1A"
                                "00\n"},
        {"ctrl_z_before_key", "[main]\n\x1ATarvik=600\n"},
        {"empty_file", ""},
        {"only_section", "[main]"},
        {"other_sections_only", "[window]\nx=1\n"},
        {"case_of_names", "[MaIn]\ntARVIK=600\nbgcolor=1\n"},
    };
    std::vector<Input> table;
    for (const auto& [name, bytes] : rows)
        table.push_back({name, bytes, kTableWrites});
    return table;
}

// Titles given to a save: each written as Tarvik keeps it (TitleOf), so that the platform reads
// back exactly that. Line breaks, controls, quotes at both ends, blanks at the ends, the cut at
// 64 characters (an emoji is two UTF-16 units to the platform).
std::vector<std::pair<std::string, std::string>> Titles() {
    std::string grins;
    for (int i = 0; i < 65; ++i)
        grins += "\xF0\x9F\x98\x80";
    return {
        {"double_quotes_at_both_ends", "\"AI\" vs \"ML\""},
        {"single_quotes_at_both_ends", "'AI'"},
        {"a_pair_of_quotes", "\"\""},
        {"a_lone_quote", "\""},
        {"quotes_inside", "a \"b\" 'c'"},
        {"different_quotes_at_the_ends", "\"AI'"},
        {"spaces_at_the_ends", "  AI  "},
        {"quotes_inside_spaces", " \"AI\" "},
        {"line_breaks", "Line one\n[main]\nTarvik=1"},
        {"cr_lf", "Line one\r\n[main]\r\nTarvik=1\r\n"},
        {"controls", std::string("a\tb\x01-\x7F-\v\f\x1A") + '\0' + "e"},
        {"c1_and_separators", "a\xC2\x85 b\xE2\x80\xA8 c\xE2\x80\xA9"},
        {"signs", "= ; [A] # \\"},
        {"chinese", "期中考试 · 数学"},
        {"65_emoji", grins},
    };
}

// Each title saved into a new file with a UTF-8 byte-order mark (without one the platform reads
// the ANSI code page) and into one without, read back by the platform and by Tarvik.
void CompareTitles(const fs::path& folder, Tally& tally) {
    const fs::path file = folder / "title.ini";
    for (const auto& [name, title] : Titles())
        for (const std::string start : {"\xEF\xBB\xBF", ""}) {
            WriteBytes(file, start);
            tarvik::Settings s = tarvik::DesignSettings();
            s.Title = title;
            try {
                tarvik::SaveSettings(file, s);
            } catch (const tarvik::IniFileError& e) {
                Unexplained(tally, {name, start, {}}, "the save", e.what(), "saved");
                continue;
            }
            ++tally.files;
            std::ifstream in(file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            const Input input{
                "title " + name + (start.empty() ? "" : " after a mark"), bytes.str(), {}};
            // "Tarvik" is first the title kept, then Tarvik's read of the file.
            const std::string theirs = Shown(PlatformValue(file, L"stage", L"Title"));
            Count(tally, input, "[stage] Title, kept and read", Shown(tarvik::TitleOf(title)),
                  theirs);
            Count(tally, input, "[stage] Title, read by both",
                  Shown(tarvik::ResolveStartup(file, std::nullopt).Title), theirs);
        }
}

// A round-trip fuzzer input, as the fuzzer takes it.
Input FromCorpus(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    RoundtripInput input = ReadRoundtripInput(bytes.str());
    return {"corpus " + file.filename().string(), std::move(input.start), std::move(input.writes)};
}

void Report(const char* what, const Tally& tally) {
    std::printf("%s: %d files, %d keys compared, %d the same, %d different on purpose, %d "
                "unexplained\n",
                what, tally.files, tally.keys, tally.same,
                tally.keys - tally.same - tally.unexplained, tally.unexplained);
    for (const auto& [reason, count] : tally.kept)
        std::printf("  kept (%d): %s\n", count, reason.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const fs::path folder =
        fs::temp_directory_path() / ("profilediff-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder);
    std::vector<Input> table = TrickyFiles(), corpus;
    for (int i = 1; i < argc; ++i)
        for (const auto& entry : fs::directory_iterator(argv[i]))
            if (entry.is_regular_file())
                corpus.push_back(FromCorpus(entry.path()));
    int unexplained = 0;
    try {
        for (const auto& [name, inputs] :
             {std::pair{"table", &table}, std::pair{"corpus", &corpus}}) {
            Tally reads, writes;
            for (const Input& input : *inputs) {
                const int before = reads.unexplained + writes.unexplained;
                CompareReads(input, folder, reads);
                CompareWrites(input, folder, writes);
                const int after = reads.unexplained + writes.unexplained;
                if (after > before && before < kShownDifferences)
                    ShowInput(input);
            }
            Report((std::string(name) + ", reads").c_str(), reads);
            Report((std::string(name) + ", writes").c_str(), writes);
            unexplained += reads.unexplained + writes.unexplained;
        }
        Tally titles;
        CompareTitles(folder, titles);
        Report("titles saved, read back", titles);
        unexplained += titles.unexplained;
    } catch (const std::runtime_error& e) {
        std::printf("FAILED: %s\n", e.what());
        unexplained = 1;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return unexplained == 0 ? 0 : 1;
}
