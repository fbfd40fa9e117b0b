// Writes the table of config.ini's keys for the shell tests, into the file its argument names:
// a line "SECTION NAME VALUE DEFAULT" a key, in the order a save writes them, VALUE what a save
// of the key's design value writes, DEFAULT what it writes of the key's read default (a section
// other than [main] whose keys are all at it is left out). A text's are both empty.

#include <fstream>
#include <iostream>

#include "SavedFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: settingskeys FILE\n";
        return 2;
    }
    const tarvik::Settings design = tarvik::DesignSettings();
    std::ofstream out(argv[1], std::ios::binary);
    out << "# The keys of config.ini, made by the build from the program's table: section, name,"
           " design value, read default.\n";
    for (const tarvik::SettingsKey& key : tarvik::kSettingsKeys)
        out << key.section << ' ' << key.name << ' ' << KeyValue(key, design) << ' '
            << ReadDefaultValue(key) << '\n';
    return out.flush() ? 0 : 1;
}
