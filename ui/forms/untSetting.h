// The settings dialog: duration, colours and options, with a live preview of the time display;
// beside the design's controls, on the right, the room's panel (RoomPanel), and right of that
// the exam board's (ExamPanel).
#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

#include "Settings.h"

class QCheckBox;
class ExamPanel;
class QColorDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class RemotePanel;
class RoomPanel;
class SpinEdit;

class TfrmSetting : public QDialog {
    Q_OBJECT
public:
    /// Its controls carry their names as object names (seHour, lblBGclr, btnOK, ...).
    explicit TfrmSetting(QWidget* parent = nullptr);

    /// Shows the dialog modally, centred on its owner, with the duration, colours and options of
    /// `shown`. On OK, `shown` with the colours, options and duration (the fields' wrapping sum,
    /// or `shown`'s own when the fields are as they opened) the user chose; nothing on Cancel.
    std::optional<tarvik::Settings> Ask(const tarvik::Settings& shown);

    /// Refreshes the preview from the three fields; a field that `sender` names and that holds a
    /// negative value is set to 0 first.
    void seSecondChange(QObject* sender);
    /// Chooses the background colour for the swatch and the preview.
    void lblBGclrClick();
    /// Chooses the digit colour for the swatch and the preview.
    void lblFontClrClick();
    /// Closes the dialog with OK, once the exam's fields hold what their keys take; else says
    /// what is wrong, and the dialog stays open.
    void btnOKClick();

    /// The room's half, right of the design's controls.
    RoomPanel* Room = nullptr;
    /// The exam board's part, right of the room's.
    ExamPanel* Exam = nullptr;
    /// The remote's strip, under both halves.
    RemotePanel* Remote = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QPushButton* AddButton(const char* name, const QRect& place, const char* caption,
                           const char* picture);
    void NameForScreenReaders();
    void SetTabOrder();
    void WireEvents();
    void ShowColours(const QColor& background, const QColor& digits);
    /// The duration in the three fields: its hours (two digits at most, as the field takes
    /// them), minutes and seconds.
    void ShowDuration(std::uint32_t seconds);
    /// The three fields' texts, hours first.
    QStringList DurationFields() const;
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

    QColor lastChosen_ = Qt::black;
    QStringList shownFields_; // the duration's fields as the dialog opened
};

/// The program's settings dialog.
extern TfrmSetting* frmSetting;
