// The settings dialog: duration, colours and options, with a live preview of the time display;
// beside the design's controls, on the right, the room's: warning stages, time over, title, end
// time, with a preview of the stages' colours.
#pragma once

#include <QDialog>

#include <optional>

#include "Settings.h"

class QCheckBox;
class QComboBox;
class QColorDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;

class TfrmSetting : public QDialog {
    Q_OBJECT
public:
    /// Its controls carry their names as object names (seHour, lblBGclr, btnOK, ...).
    explicit TfrmSetting(QWidget* parent = nullptr);

    /// Shows the dialog modally, centred on its owner, with the colours and options of `shown`;
    /// the three duration fields keep what they held when it last closed. On OK, `shown` with
    /// the colours, options and duration (the fields' wrapping sum) the user chose; nothing on
    /// Cancel.
    std::optional<tarvik::Settings> Ask(const tarvik::Settings& shown);

    /// Refreshes the preview from the three fields; a field that `sender` names and that holds a
    /// negative value is set to 0 first.
    void seSecondChange(QObject* sender);
    /// Chooses the background colour for the swatch and the preview.
    void lblBGclrClick();
    /// Chooses the digit colour for the swatch and the preview.
    void lblFontClrClick();
    /// Chooses a stage's colour for its swatch (btnWarnClr, btnUrgentClr) and the stages' preview.
    void StageColourClick(QPushButton* swatch);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QLabel* AddLabel(const char* name, const QRect& place, const char* text);
    SpinEdit* AddSpinEdit(const char* name, const QRect& place, int maxValue, int value);
    QCheckBox* AddCheckBox(const char* name, const QRect& place, const char* text, bool checked);
    QPushButton* AddButton(const char* name, const QRect& place, const char* caption,
                           const char* picture);
    void NameForScreenReaders();
    /// The room's controls, right of the design's.
    void BuildStageControls();
    QPushButton* AddSwatch(const char* name, const QRect& place, const char* accessibleName);
    void SetTabOrder();
    void WireEvents();
    void ShowColours(const QColor& background, const QColor& digits);
    /// Loads the room's controls from `shown`, and reads them back into `chosen`.
    void ShowStage(const tarvik::Settings& shown);
    void ReadStage(tarvik::Settings& chosen) const;
    /// The stages' preview: each stage's colour on the background, with its threshold.
    void PreviewStages();
    /// The audience's choices: none, and the monitors there now, with `chosen` selected (kept,
    /// as not connected, when it is not there).
    void ListMonitors(std::uint32_t chosen);
    /// Runs ColorDialog1 from the colour it last returned; true when the user confirmed.
    bool ChooseColour(QColor& chosen);

    // In the class's own order.
    SpinEdit* seHour = nullptr;
    SpinEdit* seMinute = nullptr;
    SpinEdit* seSecond = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblBGclr = nullptr;
    QLabel* lblFontClr = nullptr;
    QColorDialog* ColorDialog1 = nullptr; // from the first colour choice on
    QGroupBox* GroupBox1 = nullptr;
    QLabel* lblPreview = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QCheckBox* ckHideTool = nullptr;
    QCheckBox* ckQuitFull = nullptr;
    QCheckBox* ckSound = nullptr;

    // The room's, in their tab order.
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

    QColor lastChosen_ = Qt::black;
};

/// The program's settings dialog.
extern TfrmSetting* frmSetting;
