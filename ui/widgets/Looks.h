// Fonts, colours and pictures shared by Tarvik's windows.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <string_view>

class QLabel;
class QWidget;

namespace looks {

/// The family of the font that Tarvik carries on Linux.
inline const QString kCarriedFamily = QStringLiteral("Tarvik Sans");

/// The design's "微软雅黑": on Windows the system's own; on Linux the font Tarvik carries, made
/// from Noto Sans CJK SC with the glyphs of Tarvik's texts, in the same weights.
QFont YaHei();
/// Registers the carried font with the toolkit (Linux); to be called before the first window.
void RegisterCarriedFonts();

/// A colour kept as 0x00BBGGRR; the top byte is not shown.
QColor ToQColor(std::uint32_t bgr);
/// The inverse of ToQColor.
std::uint32_t FromQColor(const QColor& colour);

/// One colour of a widget's palette (its fill, QPalette::Window, or its text's, WindowText).
QColor Colour(const QWidget* widget, QPalette::ColorRole role);
/// Sets one colour of a widget's palette; nothing happens when it is already set to it.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

/// Sets `label`'s font to `points`, or smaller where its text would not fit its width otherwise
/// (with a few pixels of the background on either side); nothing when it already is so.
void FitFont(QLabel* label, int points);

/// The BMP picture at a resource path (":/ICON/MAINICON48"); a null pixmap if it is not one.
QPixmap BitmapResource(const QString& path);
/// The sizes a picture is drawn at, by its name without regard to case ("play", "icon"), from
/// the table of resources/picturesizes.txt: a button's design size first. None for a name that
/// the table does not have.
QList<int> PictureSizesOf(std::string_view name);
/// A button's picture, by its bitmap's name ("play"): the design's bitmap (PLAY), and the same
/// picture drawn at the table's larger sizes (PLAY-48 ...), from which the toolkit takes the one
/// that fits the screen's scale; each decoded when first asked for. A null icon for a name that
/// the table does not have.
QIcon ButtonPicture(std::string_view name);

/// The program's icon at the table's sizes for the window ("icon"), for the window's title bar
/// and task bar (the window system takes every size it is given).
QIcon MainIcon();

} // namespace looks
