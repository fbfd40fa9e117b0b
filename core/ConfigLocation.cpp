#include "ConfigLocation.h"

#include <algorithm>
#include <system_error>

#include "ConfigLocationPlatform.h"
#include "ErrorReport.h"
#include "Settings.h"
#include "ini/IniFile.h"

namespace tarvik {

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // The link itself is looked at, not its target, and a failed look-up goes to ec instead of
    // throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

ConfigFiles ChooseConfigFiles(const ConfigPlaces& places) {
    if (!places.userConfigFolder && places.installed) {
        // The own path stays empty, so FileToRead turns to the defaults, or returns the empty path
        // when there are none.
        ConfigFiles files({}, places.machineDefaults);
        files.unwritable = NoUserFolder();
        return files;
    }
    if (!places.userConfigFolder)
        return ConfigPath(places.programFolder);
    const std::filesystem::path user = ConfigPath(*places.userConfigFolder / "Tarvik");
    if (places.installed)
        return {user, places.machineDefaults};
    // A file already beside the program wins even where the folder takes no new ones.
    if (places.besideExists || places.folderWritable)
        return ConfigPath(places.programFolder);
    return user;
}

std::filesystem::path FileToRead(const ConfigFiles& files) {
    if (files.exam)
        return *files.exam;
    if (files.defaults && !Exists(files.own))
        return *files.defaults;
    return files.own;
}

ExamFileStart WithExamFile(ConfigFiles files, const std::filesystem::path& examFile) {
    const FileRead read = ReadFile(examFile, [](std::string_view) { return true; });
    if (read != FileRead::Done)
        return {std::move(files), UnreadExamText(read, PathText(examFile))};
    files.exam = examFile;
    return {std::move(files), {}};
}

std::vector<std::filesystem::path> XdgConfigDirs(const std::optional<std::string>& xdgConfigDirs) {
    std::vector<std::filesystem::path> folders;
    const std::string value = xdgConfigDirs.value_or("");
    // The end is capped at the size, so the last entry needs no colon after it. Empty and relative
    // entries drop out: "/a::b:/c" gives /a and /c.
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find(':', start), value.size());
        const std::filesystem::path folder = value.substr(start, end - start);
        if (folder.is_absolute())
            folders.push_back(folder);
        start = end + 1;
    }
    if (folders.empty())
        folders.emplace_back("/etc/xdg");
    return folders;
}

std::optional<std::filesystem::path>
XdgConfigFolder(const std::optional<std::string>& xdgConfigHome,
                const std::optional<std::string>& home) {
    if (xdgConfigHome && std::filesystem::path(*xdgConfigHome).is_absolute())
        return std::filesystem::path(*xdgConfigHome);
    if (home)
        return std::filesystem::path(*home) / ".config";
    return std::nullopt;
}

ConfigPlaces FindConfigPlaces(const std::filesystem::path& programFolder) {
    ConfigPlaces places;
    places.programFolder = programFolder;
    places.besideExists = Exists(ConfigPath(programFolder));
    places.installed = Exists(InstalledMarker(programFolder));
    // An installed copy's folder is never written, so it is not probed.
    places.folderWritable = !places.installed && MayCreateFilesIn(programFolder);
    // Comes after besideExists is set, since a platform may take the machine's defaults from it.
    FindUserPlaces(places);
    return places;
}

} // namespace tarvik
