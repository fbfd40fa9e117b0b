#include "FileManager.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool ShowFolder(const std::filesystem::path& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}
