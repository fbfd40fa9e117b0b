// The room's half of the settings dialog, right of the design's: the warning stages and their
// colours, the title, the time over, the flash, the end time and the audience's monitor, each
// control bound to its row of the keys' table, with a preview of the stages' colours.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

#include "Settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;

class RoomPanel : public QWidget {
    Q_OBJECT
public:
    /// Asks the dialog's colour dialog for a colour: true when the user confirmed one.
    using ColourChooser = std::function<bool(QColor&)>;

    /// In `dialog`, right of its design's controls, choosing colours through `choose`.
    RoomPanel(QWidget* dialog, ColourChooser choose);

    /// Shows `shown`'s values in the controls, each through its row.
    void Load(const tarvik::Settings& shown);
    /// Reads the controls back into `chosen`, each through its row, in its row's range.
    void Read(tarvik::Settings& chosen) const;
    /// The design's background and digit colours as the dialog shows them, for the preview.
    void ShowColours(const QColor& background, const QColor& digits);
    /// Chooses a stage's colour for its swatch (btnWarnClr, btnUrgentClr) and the preview.
    void StageColourClick(QPushButton* swatch);
    /// Its controls in their tab order.
    QList<QWidget*> TabOrder() const;

    SpinEdit* seWarnAt = nullptr;
    QPushButton* btnWarnClr = nullptr;
    SpinEdit* seUrgentAt = nullptr;
    QPushButton* btnUrgentClr = nullptr;
    QLineEdit* edTitle = nullptr;
    QCheckBox* ckOvertime = nullptr;
    QCheckBox* ckFlash = nullptr;
    QCheckBox* ckShowEnd = nullptr;
    QComboBox* cbAudience = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* lblStageNone = nullptr;
    QLabel* lblStageWarn = nullptr;
    QLabel* lblStageUrgent = nullptr;

private:
    void BuildControls();
    void BuildPreview();
    void WireEvents();
    /// The stages' preview: each stage's colour on the background, with its threshold.
    void PreviewStages();
    /// The audience's choices: none, and the monitors there now, with `chosen` selected (kept,
    /// as not connected, when it is not there).
    void ListMonitors(std::uint32_t chosen);
    /// A stage's swatch in `colour`, which says so when it is the background's.
    void ShowSwatch(QPushButton* swatch, const QColor& colour);
    /// A threshold field's value as OK would keep it.
    std::uint32_t Threshold(const SpinEdit* edit) const;

    struct Binding {
        QWidget* control;
        const tarvik::SettingsKey* key;
    };
    std::vector<Binding> bindings_;
    ColourChooser choose_;
    QColor background_, digits_;
};
