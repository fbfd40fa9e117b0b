// A second program that saves settings, for the tests that need a save in another process:
// interrupted at random, failing in the C library, or two programs saving in turn.
//
// Usage: savetool CONFIG_FILE SECONDS [SECONDS2]
// Saves the settings with Tarvik=SECONDS; with SECONDS2 too, saves the two in turn for ever
// (until it is killed). Prints the error and exits 1 when a save fails.

#include <cstdio>
#include <cstdlib>

#include "Settings.h"
#include "ini/IniFile.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: savetool CONFIG_FILE SECONDS [SECONDS2]\n");
        return 2;
    }
    tarvik::Settings settings = tarvik::DesignSettings();
    try {
        for (int turn = 0;; ++turn) {
            settings.Tarvik = static_cast<std::uint32_t>(
                std::strtoul(argv[argc == 4 && turn % 2 ? 3 : 2], nullptr, 10));
            tarvik::SaveSettings(argv[1], settings);
            if (argc == 3)
                return 0;
        }
    } catch (const tarvik::IniFileError& e) {
        std::puts(e.what());
        return 1;
    }
}
