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

} // namespace tarvik
