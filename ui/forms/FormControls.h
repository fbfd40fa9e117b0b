// The settings dialog's small makers and painters, shared by its design half and its room panel:
// controls placed where the design places them, swatches and colour fills.
#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;
class SpinEdit;

namespace form {

QLabel* AddLabel(QWidget* parent, const char* name, const QRect& place, const char* text);
SpinEdit* AddSpinEdit(QWidget* parent, const char* name, const QRect& place, std::int32_t lowest,
                      std::int32_t highest, std::int32_t value);
/// A check box centred on its row, however much higher than the row its text needs to be.
QCheckBox* AddCheckBox(QWidget* parent, const char* name, const QRect& place, const char* text,
                       bool checked);
/// A swatch that is a button, so that the keyboard reaches it, named for screen readers.
QPushButton* AddSwatch(QWidget* parent, const char* name, const QRect& place,
                       const char* accessibleName);

/// A label's fill colour (the swatches, the frames, the previews' background), and setting it.
QColor Fill(const QLabel* label);
void SetFill(QLabel* label, const QColor& colour);
void SetTextColour(QLabel* label, const QColor& colour);
/// A swatch button's colour: its face a picture of the colour in a black frame, with `note`
/// written on it (and told to a screen reader and in its tooltip) when there is one.
QColor SwatchColour(const QPushButton* swatch);
void SetSwatchColour(QPushButton* swatch, const QColor& colour, const QString& note = {});
/// Black or white, whichever reads better on `ground`.
QColor ReadableOn(const QColor& ground);

} // namespace form
