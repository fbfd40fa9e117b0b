#include "RoomFace.h"

#include <utility>

namespace tarvik {

RoomFace FaceOf(const Snapshot& now, const Settings& settings, std::string endLine, bool lit) {
    RoomFace face;
    face.digits = now.Text();
    face.digitColour = DigitColour(now.stage, settings);
    face.lineColour = settings.FColor;
    face.background = settings.BGColor;
    if (lit) { // the texts in the background's colour, to be read on the urgent one
        face.digitColour = face.lineColour = settings.BGColor;
        face.background = settings.UrgentColor;
    }
    face.title = settings.Title;
    face.titleLine = !settings.Title.empty();
    face.endLine = settings.ShowEnd;
    face.end = std::move(endLine);
    face.flashLit = lit;
    face.description = StageName(now.stage);
    return face;
}

std::uint32_t DigitColour(Stage stage, const Settings& settings) {
    switch (stage) {
    case Stage::None:
        return settings.FColor;
    case Stage::Warn:
        return settings.WarnColor;
    case Stage::Urgent:
        return settings.UrgentColor;
    }
    return settings.FColor; // not reached: every stage is named above
}

std::string_view StageName(Stage stage) {
    switch (stage) {
    case Stage::None:
        return "";
    case Stage::Warn:
        return "提醒：即将结束"; // Warning: the end is near
    case Stage::Urgent:
        return "紧急：最后时刻"; // Urgent: the last moments
    }
    return "";
}

std::string WindowTitle(std::string_view title) {
    if (title.empty())
        return "Tarvik";
    return std::string(title) + " - Tarvik";
}

} // namespace tarvik
