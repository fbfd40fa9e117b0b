// The exam board's part of the settings dialog, right of the room's: the board on or off, the
// subject and the room, the reading time, the extra-time rows, the announcements and the set
// start, each bound to its row of the keys' table, and the button that shows the record's folder.
#pragma once

#include <QWidget>

#include <string_view>
#include <vector>

#include "Settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ExamPanel : public QWidget {
    Q_OBJECT
public:
    /// In `dialog`, right of the room's panel.
    explicit ExamPanel(QWidget* dialog);

    /// Shows `shown`'s values in the controls, each through its row: the times in minutes.
    void Load(const tarvik::Settings& shown);
    /// Whether every field holds what its row takes; if not, says what is wrong with the first
    /// that does not, in a box over the dialog, and puts the focus there.
    bool Confirm();
    /// Reads the controls back into `chosen`, each through its row, once Confirm has passed.
    void Read(tarvik::Settings& chosen) const;
    /// Opens the folder of config.ini, which holds the exam's record, in the file manager;
    /// makes it when it is not there yet, and says so in a box when it cannot be opened.
    void btnRecordFolderClick();
    /// Its controls in their tab order.
    QList<QWidget*> TabOrder() const;

    QCheckBox* ckExam = nullptr;
    QLineEdit* edSubject = nullptr;
    QLineEdit* edRoom = nullptr;
    QLineEdit* edReading = nullptr;
    QLineEdit* edExtra = nullptr;
    QLineEdit* edAnnounce = nullptr;
    QLineEdit* edStartAt = nullptr;
    /// Under the fields: how times are typed, or what is wrong with the first field that is
    /// malformed.
    QLabel* lblExamCheck = nullptr;
    QPushButton* btnRecordFolder = nullptr;

private:
    /// How a control shows its row's value.
    enum class Shown {
        Flag,        // a check box
        Text,        // the row's text as it is
        Minutes,     // a number of seconds, in minutes
        MinutesList, // a list of seconds, in minutes
    };
    struct Binding {
        QWidget* control;
        const tarvik::SettingsKey* key;
        Shown shown;
        const char* malformed; // what is said of a text its row does not take
    };

    void BuildControls();
    void WireEvents();
    QLineEdit* AddField(const char* name, int top, std::string_view key, const char* placeholder);
    /// The first binding whose field holds what its row does not take, or null.
    const Binding* FirstMalformed() const;
    /// Says under the fields what FirstMalformed finds, or how times are typed.
    void ShowCheck();
    /// A box over the dialog.
    void Say(const QString& text);

    std::vector<Binding> bindings_;
};
