#include "ErrorReport.h"

namespace tarvik {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string ApplicationTitle(std::string_view executableFileName) {
    std::string title(executableFileName.substr(0, executableFileName.find('.')));
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] + ('a' - 'A'));
    }
    return title;
}

namespace {

// Why a file that is there could not be read, or that it is not there.
std::string_view UnreadReason(FileRead why) {
    switch (why) {
    case FileRead::Missing:
        return "文件不存在"; // no such file
    case FileRead::Denied:
        return "没有读取它的权限"; // no right to read it
    case FileRead::Held:
        return "另一个程序正占用它"; // another program holds it
    case FileRead::Done:
    case FileRead::Failed:
        break;
    }
    return "读取时出错"; // an error while reading it
}

} // namespace

std::string UnreadExamText(FileRead why, std::string_view path) {
    // "The exam file could not be read (REASON); Tarvik starts with the settings of config.ini:
    // PATH"
    return "无法读取考试文件（" + std::string(UnreadReason(why)) +
           "），现使用 config.ini 中的设置：" + std::string(path);
}

std::string UnreadConfigText(FileRead why, std::string_view path) {
    const std::string_view reason = UnreadReason(why);
    // "config.ini could not be read (REASON); the default settings are used. OK in the settings
    // writes over it: PATH"
    return "无法读取设置文件（" + std::string(reason) +
           "），现使用默认设置；在“设置”中按“确定”将覆盖它：" + std::string(path);
}

} // namespace tarvik
