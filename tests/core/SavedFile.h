// The config.ini that a save writes, as the tests expect it: built from the table of keys, so
// that a new key is a row there and nowhere in the tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "Settings.h"

/// What a save writes for `key` of `s`: a flag as 1 or 0, a number as a signed 32-bit one, a text
/// as it is, but in one more pair of double quotes when it begins and ends with the same quote.
std::string KeyValue(const tarvik::SettingsKey& key, const tarvik::Settings& s);

/// What a save writes for `key` at its read default, the value of the key missing from a file.
std::string ReadDefaultValue(const tarvik::SettingsKey& key);

/// The lines "NAME=VALUE" of every key of the table's `section` in order, each ended by
/// `newline`, but for the keys named in `skip` (those a save updates in place, where a file had
/// them).
std::string SavedKeys(const tarvik::Settings& s, std::string_view newline,
                      std::initializer_list<std::string_view> skip = {},
                      std::string_view section = tarvik::kSection);

/// What a save adds after the file's last section for the table's other sections than [main],
/// where the file has none of them: each of those with a key whose KeyValue is not its
/// ReadDefaultValue, after a blank line, its line, then its SavedKeys ("" when there is none).
std::string OtherSections(const tarvik::Settings& s, std::string_view newline);

/// A new config.ini saved with `s`: [main] with its SavedKeys, then OtherSections.
std::string SavedFile(const tarvik::Settings& s, std::string_view newline);
