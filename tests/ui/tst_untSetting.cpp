// The settings dialog with the main window, on Qt's offscreen platform. Runs as an unprivileged
// user (see CMakeLists.txt), so that a read-only folder really is read-only.

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <fstream>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "SavedFile.h"
#include "TarvikApplication.h"
#include "UiTest.h"
#include "forms/RemotePanel.h"
#include "forms/untSetting.h"
#include "forms/untTarvik.h"
#include "widgets/Looks.h"
#include "widgets/SpeedButton.h"
#include "widgets/SpinEdit.h"

namespace {

// Reads the flags of the native window, which exists only once the widget has been shown or
// otherwise given one; before that windowHandle() is null.
bool OnTop(QWidget& w) {
    return w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

QColor Fill(const QLabel* label) {
    return label->palette().color(QPalette::Window);
}

// The settings dialog's controls, found as a test finds them: by their object names.
struct Dialog {
    TfrmSetting& form;
    template <typename Control> Control* Find(const char* name) const {
        auto* control = form.findChild<Control*>(QString::fromLatin1(name));
        if (!control)
            qFatal("the dialog has no control %s", name);
        return control;
    }
    SpinEdit* seHour = Find<SpinEdit>("seHour");
    SpinEdit* seMinute = Find<SpinEdit>("seMinute");
    SpinEdit* seSecond = Find<SpinEdit>("seSecond");
    QPushButton* btnOK = Find<QPushButton>("btnOK");
    QPushButton* btnCancel = Find<QPushButton>("btnCancel");
    QLabel* lblBGclr = Find<QLabel>("lblBGclr");
    QLabel* lblFontClr = Find<QLabel>("lblFontClr");
    QGroupBox* GroupBox1 = Find<QGroupBox>("GroupBox1");
    QLabel* lblPreview = Find<QLabel>("lblPreview");
    QLabel* Label4 = Find<QLabel>("Label4");
    QLabel* Label5 = Find<QLabel>("Label5");
    QCheckBox* ckHideTool = Find<QCheckBox>("ckHideTool");
    QCheckBox* ckQuitFull = Find<QCheckBox>("ckQuitFull");
    QCheckBox* ckSound = Find<QCheckBox>("ckSound");
    // The room's.
    SpinEdit* seWarnAt = Find<SpinEdit>("seWarnAt");
    QPushButton* btnWarnClr = Find<QPushButton>("btnWarnClr");
    SpinEdit* seUrgentAt = Find<SpinEdit>("seUrgentAt");
    QPushButton* btnUrgentClr = Find<QPushButton>("btnUrgentClr");
    QLineEdit* edTitle = Find<QLineEdit>("edTitle");
    QCheckBox* ckOvertime = Find<QCheckBox>("ckOvertime");
    QCheckBox* ckFlash = Find<QCheckBox>("ckFlash");
    QCheckBox* ckShowEnd = Find<QCheckBox>("ckShowEnd");
    QComboBox* cbAudience = Find<QComboBox>("cbAudience");
    // The remote's, under both halves.
    QCheckBox* ckRemote = Find<QCheckBox>("ckRemote");
    QPushButton* btnRemoteLinks = Find<QPushButton>("btnRemoteLinks");
    QLabel* lblRemoteError = Find<QLabel>("lblRemoteError");
    QLabel* lblStageWarn = Find<QLabel>("lblStageWarn");
    QLabel* lblStageUrgent = Find<QLabel>("lblStageUrgent");
    // The exam's.
    QCheckBox* ckExam = Find<QCheckBox>("ckExam");
    QLineEdit* edSubject = Find<QLineEdit>("edSubject");
    QLineEdit* edRoom = Find<QLineEdit>("edRoom");
    QLineEdit* edReading = Find<QLineEdit>("edReading");
    QLineEdit* edExtra = Find<QLineEdit>("edExtra");
    QLineEdit* edAnnounce = Find<QLineEdit>("edAnnounce");
    QLineEdit* edStartAt = Find<QLineEdit>("edStartAt");
    QLabel* lblExamCheck = Find<QLabel>("lblExamCheck");
    QPushButton* btnRecordFolder = Find<QPushButton>("btnRecordFolder");
};

// Answers the next message box: its text in `said`, closed with its first button.
void AnswerBox(QString* said) {
    WhenReady(
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [said] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            *said = box->text();
            box->buttons().first()->click();
        });
}

// Takes the URLs that the desktop would be asked to open, instead of the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

// The one colour dialog of the run, once it has been made.
QColorDialog* ColourDialog() {
    // Searched afresh at each call, since the dialog does not exist until a colour is first asked
    // for; until then the answer is null.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("ColorDialog1"))
            return qobject_cast<QColorDialog*>(top);
    return nullptr;
}

} // namespace

class TestSetting : public QObject {
    Q_OBJECT

private:
    // One folder for all the tests, so what a test leaves in it has to be removed by cleanup.
    QTemporaryDir dir_;
    std::unique_ptr<TfrmTarvik> window_;
    // The window reads the time through a function that points at this object, so it must outlive
    // the window; time moves on only by Tick.
    DrivenClock clock_;

    QString ConfigFile() const { return dir_.filePath(QStringLiteral("config.ini")); }
    // A new config.ini of the design's settings as `change` leaves them.
    static QString Saved(const std::function<void(tarvik::Settings&)>& change) {
        // Starting from the design's settings, a test names just the values it expects to differ,
        // and the comparison still covers the whole file.
        tarvik::Settings s = tarvik::DesignSettings();
        change(s);
        return QString::fromStdString(SavedFile(s, kSystemNewline));
    }
    // A file the program makes anew: its lines end as the system's do.
    static QString NewFile(const char* text) {
        return QString::fromUtf8(text).replace(
            QLatin1Char('\n'), QString::fromUtf8(kSystemNewline.data(), kSystemNewline.size()));
    }

    TfrmTarvik& Open(const QByteArray& file = {},
                     std::optional<std::string> argument = std::nullopt) {
        if (!file.isNull())
            std::ofstream(ToPath(ConfigFile()), std::ios::binary) << file.toStdString();
        window_ = std::make_unique<TfrmTarvik>(ToPath(ConfigFile()), std::move(argument), nullptr,
                                               clock_.Read());
        frmTarvik = window_.get();
        TarvikApplication::SetMainWindow(frmTarvik);
        window_->SettingDialog();
        window_->show();
        return *window_;
    }

    // Opens the dialog with the Settings button and runs `inside` once it is up; `inside` must
    // close it. `whileOpen` records whether the main window had left the top meanwhile.
    void WithDialog(const std::function<void(Dialog&)>& inside, bool* offTopWhileOpen = nullptr) {
        // The poll must be set up first: the click on the Settings button below does not return
        // until the dialog is closed, and `inside` runs from the event loop of that dialog.
        WhenReady(
            [] {
                // Being visible is not enough: the dialog must also be the active modal widget, so
                // that its own event loop takes the keys and clicks of `inside`.
                return frmSetting && frmSetting->isVisible() &&
                       QApplication::activeModalWidget() == frmSetting;
            },
            [inside, offTopWhileOpen] {
                // Read before `inside` runs, because that closes the dialog and the main window
                // may then return to the top.
                if (offTopWhileOpen)
                    *offTopWhileOpen = !OnTop(*frmTarvik);
                Dialog d{*frmSetting};
                inside(d);
            });
        window_->btnSetting->click();
        // Reached once the modal loop has ended; it shows that `inside` really closed the dialog.
        QVERIFY(!frmSetting->isVisible());
    }

    // Answers the colour dialog the next time it opens: picks `colour`, or cancels when invalid.
    // `preselected` receives the colour it opened with.
    static void AnswerColour(QColor colour, QColor* preselected = nullptr) {
        // Has to be called before the click that opens the colour dialog, since that click waits
        // for the answer. The first opening also makes the dialog, hence the test for null before
        // isVisible.
        WhenReady([] { return ColourDialog() && ColourDialog()->isVisible(); },
                  [colour, preselected] {
                      QColorDialog* d = ColourDialog();
                      // Taken before the new colour is set, which would replace it.
                      if (preselected)
                          *preselected = d->currentColor();
                      // A default QColor() is invalid and so stands for Cancel; a named colour or
                      // one made from three numbers is valid.
                      if (colour.isValid()) {
                          d->setCurrentColor(colour);
                          d->accept();
                      } else {
                          d->reject();
                      }
                  });
    }

    // Types over the whole content as a user would, through key events, so the field's own rules
    // for input and the preview take part. The focus stays in the field, which matters to the
    // tests of what happens when it leaves.
    static void Retype(SpinEdit* edit, const QString& text) {
        edit->setFocus();
        edit->lineEdit()->selectAll();
        QTest::keyClicks(edit, text);
    }

private slots:
    // Runs after each test function and each row of a data table, also when one failed. The window
    // goes first, while its folder is still there.
    void cleanup() {
        window_.reset();
        // Some tests take rights away from the folder or the file. The folder's come back first,
        // as the file in it can be neither changed nor removed without them.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(ConfigFile(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(ConfigFile());
    }

    // The dialog opens with the duration in force, wherever it came from; OK with the fields
    // untouched keeps it, and leaves a count-down that the dialog paused where it was.
    void okUntouchedKeepsTheDurationInForce_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<uint>("duration");
        const QByteArray minutes45("[main]\nTarvik=2700\n");
        QTest::newRow("45 minutes from the file")
            << minutes45 << QString() << QStringList{"0", "45", "0"} << 2700u;
        QTest::newRow("the command line's 5 minutes")
            << minutes45 << "5" << QStringList{"0", "5", "0"} << 300u;
        QTest::newRow("no file: the fallback")
            << QByteArray() << QString() << QStringList{"0", "2", "0"} << 120u;
        QTest::newRow("1:02:03") << QByteArray("[main]\nTarvik=3723\n") << QString()
                                 << QStringList{"1", "2", "3"} << 3723u;
        // Only the file or the command line reach past the hours field's two digits.
        QTest::newRow("100 hours, more than the hours field shows")
            << QByteArray("[main]\nTarvik=360000\n") << QString() << QStringList{"10", "0", "0"}
            << 360000u;
    }

    void okUntouchedKeepsTheDurationInForce() {
        QFETCH(QByteArray, file);
        QFETCH(QString, argument);
        QFETCH(QStringList, fields);
        QFETCH(uint, duration);
        TfrmTarvik& w =
            Open(file, argument.isNull() ? std::nullopt : std::optional(argument.toStdString()));
        w.btnStartClick();
        clock_.Tick(w);
        bool offTop = false;
        WithDialog(
            [&](Dialog& d) {
                QCOMPARE((QStringList{d.seHour->text(), d.seMinute->text(), d.seSecond->text()}),
                         fields);
                d.edTitle->setText(QStringLiteral("第二场"));
                d.btnOK->click();
            },
            &offTop);
        QVERIFY(offTop);
        QVERIFY(OnTop(w));
        QCOMPARE(w.Config.Tarvik, duration);
        QCOMPARE(w.Countdown().phase, tarvik::Phase::Paused);
        QCOMPARE(w.Countdown().remaining, duration - 1);
        QCOMPARE(w.btnStart->Tag, 0);
        QVERIFY(Slurp(ConfigFile()).contains(QStringLiteral("Tarvik=%1").arg(duration)));
    }

    void settingsPressedBeforeTheDialogExistsHasItMade() {
        // Made here before the first paint, which would make the dialog.
        window_ = std::make_unique<TfrmTarvik>(ToPath(ConfigFile()), std::nullopt);
        frmTarvik = window_.get();
        // The dialog of the test before went away with its window, and the global has to be null
        // again for this case to mean anything.
        QVERIFY(!frmSetting);
        WithDialog([](Dialog& d) { d.btnCancel->click(); });
        QVERIFY(frmSetting);
        QCOMPARE(frmSetting->parentWidget(), static_cast<QWidget*>(window_.get()));
        // Asking for the dialog again gives the one already made, not a second.
        QCOMPARE(&window_->SettingDialog(), frmSetting);
    }

    void theFirstPaintMakesTheDialog() {
        window_ = std::make_unique<TfrmTarvik>(ToPath(ConfigFile()), std::nullopt);
        QVERIFY(!frmSetting);
        window_->show();
        // show() alone does not paint; the paint comes from the event loop, which QTRY_VERIFY runs
        // while it waits.
        QTRY_VERIFY(frmSetting);
        QCOMPARE(&window_->SettingDialog(), frmSetting);
    }

    void theDialogMatchesItsDesign() {
        Open();
        WithDialog([](Dialog& d) {
            QCOMPARE(d.form.windowTitle(), QStringLiteral("设置"));
            // The design's 321 x 392, the room's controls right of it, the exam's right of those,
            // and the remote's under all three.
            QCOMPARE(d.form.size(), QSize(961, 436));
            for (QWidget* room : std::initializer_list<QWidget*>{
                     d.seWarnAt, d.btnWarnClr, d.seUrgentAt, d.btnUrgentClr, d.edTitle,
                     d.ckOvertime, d.ckFlash, d.ckShowEnd, d.cbAudience})
                QVERIFY2(room->mapTo(&d.form, QPoint()).x() >= 321, qPrintable(room->objectName()));
            for (QWidget* exam : std::initializer_list<QWidget*>{
                     d.ckExam, d.edSubject, d.edRoom, d.edReading, d.edExtra, d.edAnnounce,
                     d.edStartAt, d.btnRecordFolder})
                QVERIFY2(exam->mapTo(&d.form, QPoint()).x() >= 641, qPrintable(exam->objectName()));
            for (QWidget* remote :
                 std::initializer_list<QWidget*>{d.ckRemote, d.btnRemoteLinks, d.lblRemoteError})
                QVERIFY2(remote->mapTo(&d.form, QPoint()).y() >= 392,
                         qPrintable(remote->objectName()));
            QCOMPARE(d.ckRemote->text(), QStringLiteral("手机遥控(局域网)"));
            QVERIFY(!d.ckRemote->isChecked());
            // Without a server there are no links to show.
            QVERIFY(!d.btnRemoteLinks->isEnabled());
            QVERIFY(d.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(!d.form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(!d.form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            // A real window system hands the focus over once the dialog is active.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.seSecond));
            QCOMPARE(d.lblPreview->text(), QStringLiteral("00:02:00")); // the duration in force
            QCOMPARE(d.GroupBox1->title(), QStringLiteral("预览"));
            QCOMPARE(d.btnOK->text(), QStringLiteral("确定"));
            QCOMPARE(d.btnCancel->text(), QStringLiteral("取消"));
            QVERIFY(d.btnOK->isDefault());
            QCOMPARE(d.Label5->geometry(), QRect(149, 60, 125, 27));
            QCOMPARE(d.lblBGclr->geometry(), QRect(152, 63, 119, 21));
            QCOMPARE(d.seHour->geometry(), QRect(152, 18, 41, 31));
            // Tab: seconds, minutes, hours, the two full-screen boxes, OK, Cancel, sound; then
            // the room's, every one of them, then the exam's, then the remote's box (its links
            // button disabled).
            QWidget* expected[] = {
                d.seMinute,     d.seHour,     d.ckHideTool, d.ckQuitFull,      d.btnOK,
                d.btnCancel,    d.ckSound,    d.seWarnAt,   d.btnWarnClr,      d.seUrgentAt,
                d.btnUrgentClr, d.edTitle,    d.ckOvertime, d.ckFlash,         d.ckShowEnd,
                d.cbAudience,   d.ckExam,     d.edSubject,  d.edRoom,          d.edReading,
                d.edExtra,      d.edAnnounce, d.edStartAt,  d.btnRecordFolder, d.ckRemote,
                d.seSecond};
            for (QWidget* next : expected) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), next);
            }
            d.seHour->setFocus();
            d.btnCancel->click();
        });
        // The next opening comes back to where the focus was.
        WithDialog([](Dialog& d) {
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.seHour));
            d.form.reject();
        });
    }

    // The remote's box shows its key and OK gives back what it holds; the links button opens
    // what the window gives it, and the server's error is its line's.
    void theRemoteBoxIsItsKey_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("off, untouched") << false << false;
        QTest::newRow("off, ticked") << false << true;
        QTest::newRow("on, untouched") << true << false;
        QTest::newRow("on, unticked") << true << true;
    }
    void theRemoteBoxIsItsKey() {
        QFETCH(bool, shown);
        QFETCH(bool, clicked);
        Open();
        tarvik::Settings settings = window_->Config;
        settings.Remote = shown;
        TfrmSetting& dialog = window_->SettingDialog();
        int opened = 0;
        bool checked = false;
        QString error;
        QColor red;
        WhenReady([&dialog] { return dialog.isVisible(); },
                  [&] {
                      Dialog d{dialog};
                      checked = d.ckRemote->isChecked();
                      dialog.Remote->SetLinks([&opened] { ++opened; });
                      d.btnRemoteLinks->click();
                      dialog.Remote->ShowError(QStringLiteral("端口 8610 已被占用"));
                      error = d.lblRemoteError->text();
                      red = d.lblRemoteError->palette().color(QPalette::WindowText);
                      if (clicked)
                          d.ckRemote->click();
                      d.btnOK->click();
                  });
        const std::optional<tarvik::Settings> chosen = dialog.Ask(settings);
        dialog.Remote->SetLinks(nullptr);
        QCOMPARE(checked, shown);
        QCOMPARE(error, QStringLiteral("端口 8610 已被占用"));
        QCOMPARE(red, QColor(0xc0, 0x00, 0x00)); // in red
        QVERIFY(chosen);
        QCOMPARE(chosen->Remote, shown != clicked);
        QCOMPARE(opened, 1);
    }

    // Run again with QT_SCALE_FACTOR at 1.5 and 2: the font's hinting at that scale must leave
    // every text room in the control that shows it.
    void everyTextFitsItsControl() {
        Open();
        // The misfits are gathered and reported together at the end, so one run names all the
        // controls that are too small.
        QStringList cut;
        WithDialog([&cut](Dialog& d) {
            // The search goes through all levels, so controls inside the group box and the inner
            // parts of the fields are visited too; those without a text known here are passed
            // over.
            for (QWidget* control : d.form.findChildren<QWidget*>()) {
                // A label needs room for the ink of its text; a button or check box for its
                // text beside its picture or box, as its size hint says.
                QString text;
                QSize room = control->size();
                // The size hint serves for buttons and check boxes; labels and group boxes replace
                // it below by the ink of their text, which can be smaller than the hint with its
                // margins.
                QSize needed = control->sizeHint();
                if (auto* label = qobject_cast<QLabel*>(control)) {
                    text = label->text();
                    room = label->contentsRect().size();
                    needed = label->fontMetrics().tightBoundingRect(text).size();
                } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                    text = button->text();
                } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
                    text = box->title();
                    needed = box->fontMetrics().tightBoundingRect(text).size();
                }
                if (!text.isEmpty() &&
                    (needed.width() > room.width() || needed.height() > room.height()))
                    cut << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                               .arg(control->objectName(), text)
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height());
            }
            d.form.reject();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    void typingInAFieldShowsAtOnce_data() {
        QTest::addColumn<int>("field");     // 0 hours, 1 minutes, 2 seconds
        QTest::addColumn<QString>("typed"); // after what the field holds; \b is Backspace
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("5 after the hours' 0") << 0 << "5" << "05:00:30" << "05";
        // Backspace removes the 0, then 1 and 2 go in and the 3 is refused, which leaves 12.
        QTest::newRow("hours take two characters") << 0 << "\b123" << "12:00:30" << "12";
        // Neither the length nor the range is held while typing here: five digits stand, and the
        // preview shows 12345 minutes as they are.
        QTest::newRow("minutes take more") << 1 << "\b12345" << "00:12345:30" << "12345";
        // The x is accepted into the text after the 0, but "0x" is no number, so the preview
        // counts 0 minutes.
        QTest::newRow("not a number reads as 0") << 1 << "x" << "00:00:30" << "0x";
        // Two Backspaces empty the 30. The lone minus may stand, and the 5 after it makes -5, at
        // which the field's text itself becomes 0.
        QTest::newRow("negative is set to 0") << 2 << "\b\b-5" << "00:00:00" << "0";
        // The dollar sign marks a hexadecimal number: $A is shown as 10 minutes while the field
        // keeps the text as typed.
        QTest::newRow("hexadecimal reads as in the file") << 1 << "\b$A" << "00:10:30" << "$A";
        // clang-format on
    }

    void typingInAFieldShowsAtOnce() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        Open("[main]\nTarvik=30\n");
        WithDialog([&](Dialog& d) {
            SpinEdit* fields[] = {d.seHour, d.seMinute, d.seSecond};
            fields[field]->setFocus();
            fields[field]->lineEdit()->end(false);
            for (QChar c : typed) {
                if (c == QLatin1Char('\b'))
                    QTest::keyClick(fields[field], Qt::Key_Backspace);
                else
                    QTest::keyClicks(fields[field], QString(c));
            }
            QTEST(d.lblPreview->text(), "preview");
            QTEST(fields[field]->text(), "text");
            d.form.reject();
        });
    }

    void confirmingOutOfRange_data() {
        QTest::addColumn<bool>("withEnter");
        QTest::addColumn<uint>("duration");
        QTest::addColumn<QString>("minutesText");
        // 75 minutes and the 30 seconds the dialog opens with make 4530 seconds; brought to 59
        // minutes it is 3570.
        QTest::newRow("Enter keeps 75 minutes as typed") << true << 75u * 60 + 30 << "75";
        QTest::newRow("a click on OK first brings it to 59") << false << 59u * 60 + 30 << "59";
    }

    void confirmingOutOfRange() {
        QFETCH(bool, withEnter);
        TfrmTarvik& w = Open("[main]\nTarvik=30\n");
        WithDialog([withEnter](Dialog& d) {
            Retype(d.seMinute, QStringLiteral("75"));
            if (withEnter)
                QTest::keyClick(d.seMinute, Qt::Key_Return);
            else
                QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        QTEST(w.Config.Tarvik, "duration");
        QTEST(Dialog{*frmSetting}.seMinute->text(), "minutesText");
    }

    void arrowsStepAndStopAtTheEnds_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("hours up from 22") << 0 << "22" << int(Qt::Key_Up) << "23";
        QTest::newRow("hours stop at 23") << 0 << "23" << int(Qt::Key_Up) << "23";
        QTest::newRow("seconds stop at 0") << 2 << "0" << int(Qt::Key_Down) << "0";
        QTest::newRow("minutes stop at 59") << 1 << "59" << int(Qt::Key_Up) << "59";
        QTest::newRow("minutes down from 1") << 1 << "1" << int(Qt::Key_Down) << "0";
        // Up from 75 gives 59 and not 76: the step ends at the nearest limit of the range.
        QTest::newRow("beyond the range comes back into it")
            << 1 << "75" << int(Qt::Key_Up) << "59";
    }

    void arrowsStepAndStopAtTheEnds() {
        QFETCH(int, field);
        QFETCH(QString, start);
        QFETCH(int, key);
        Open("[main]\nTarvik=30\n");
        WithDialog([&](Dialog& d) {
            SpinEdit* fields[] = {d.seHour, d.seMinute, d.seSecond};
            Retype(fields[field], start);
            QTest::keyClick(fields[field], static_cast<Qt::Key>(key));
            QTEST(fields[field]->text(), "result");
            d.form.reject();
        });
    }

    void theArrowButtonsStopAtTheEnds() {
        Open();
        WithDialog([](Dialog& d) {
            Retype(d.seHour, QStringLiteral("23"));
            // The up arrow is at the right, in the upper half.
            const QPoint up(d.seHour->width() - 4, 4);
            // At the top of the range the click changes nothing. The click in the lower half that
            // follows does change the number, which shows that clicks at this distance from the
            // edge reach the arrows.
            QTest::mouseClick(d.seHour, Qt::LeftButton, {}, up);
            QCOMPARE(d.seHour->text(), QStringLiteral("23"));
            QTest::mouseClick(d.seHour, Qt::LeftButton, {},
                              QPoint(d.seHour->width() - 4, d.seHour->height() - 4));
            QCOMPARE(d.seHour->text(), QStringLiteral("22"));
            d.form.reject();
        });
    }

    void eachLabelOpensItsChoice_data() {
        QTest::addColumn<int>("label"); // index into the list below
        QTest::addColumn<bool>("background");
        // The flag says which colour the click must change: true for the background, false for the
        // digits.
        QTest::newRow("background swatch") << 0 << true;
        QTest::newRow("preview") << 1 << true;
        QTest::newRow("digit swatch") << 2 << false;
        // A click on either frame chooses the digits' colour, also on the one around the
        // background swatch; just the swatch itself and the preview choose the background.
        QTest::newRow("frame around the background swatch") << 3 << false;
        QTest::newRow("frame around the digit swatch") << 4 << false;
    }

    void eachLabelOpensItsChoice() {
        QFETCH(int, label);
        QFETCH(bool, background);
        Open();
        // Must differ from the colours the dialog opens with, or the places that have to stay
        // unchanged would seem to have taken it.
        const QColor chosen(10, 200, 30);
        WithDialog([&](Dialog& d) {
            // The order is that of the indexes in the table: Label5 is the frame of the background
            // swatch, Label4 that of the digit swatch.
            QLabel* labels[] = {d.lblBGclr, d.lblPreview, d.lblFontClr, d.Label5, d.Label4};
            AnswerColour(chosen);
            // At its edge, where the frames show past the swatches they lie behind.
            QTest::mouseClick(labels[label], Qt::LeftButton, {}, QPoint(1, 1));
            // Comparing the result with the flag checks both directions: the chosen side has the
            // colour and the other side has not. The preview follows in its fill or in its text
            // colour.
            QCOMPARE(Fill(d.lblBGclr) == chosen, background);
            QCOMPARE(Fill(d.lblPreview) == chosen, background);
            QCOMPARE(Fill(d.lblFontClr) == chosen, !background);
            QCOMPARE(d.lblPreview->palette().color(QPalette::WindowText) == chosen, !background);
            d.form.reject();
        });
    }

    void theColourDialogOpensWithTheColourItLastReturned() {
        Open();
        QColor first, second, third;
        WithDialog([&](Dialog& d) {
            AnswerColour(Qt::red, &first);
            // Called directly instead of by a mouse click; it returns after the colour dialog has
            // been answered, so the three rounds run strictly one after another.
            d.form.lblBGclrClick();
            AnswerColour(QColor(), &second); // cancelled: changes nothing
            d.form.lblFontClrClick();
            AnswerColour(Qt::blue, &third);
            d.form.lblFontClrClick();
            QCOMPARE(Fill(d.lblBGclr), QColor(Qt::red));
            QCOMPARE(Fill(d.lblFontClr), QColor(Qt::blue));
            d.form.reject();
        });
        // Black at the first opening in this window, though tests before this one chose other
        // colours.
        QCOMPARE(first, QColor(Qt::black));
        // Red comes from the background's choice, though this time the digits' colour was asked
        // for: both choices share one memory. The cancelled round left it alone, so the third
        // opens with red as well.
        QCOMPARE(second, QColor(Qt::red));
        QCOMPARE(third, QColor(Qt::red));
    }

    void cancelLeavesEverythingAsItWas() {
        TfrmTarvik& w = Open("[main]\nTarvik=90\nBGColor=255\nQuitFull=1\n");
        const QColor background = w.BackgroundColour(), digits = w.DigitColour();
        w.btnStartClick();
        clock_.Tick(w);
        WithDialog([](Dialog& d) {
            AnswerColour(Qt::green);
            d.form.lblBGclrClick();
            AnswerColour(Qt::green);
            d.form.lblFontClrClick();
            d.ckQuitFull->setChecked(false);
            Retype(d.seHour, QStringLiteral("5"));
            d.btnCancel->click();
        });
        QCOMPARE(w.BackgroundColour(), background);
        QCOMPARE(w.DigitColour(), digits);
        QCOMPARE(w.Config.Tarvik, 90u);
        QCOMPARE(w.Countdown().remaining, 89u);
        QVERIFY(w.Config.QuitFull);
        QCOMPARE(w.btnStart->Tag, 0); // paused, resumes with Start
        QVERIFY(OnTop(w));
        QCOMPARE(Slurp(ConfigFile()),
                 QStringLiteral("[main]\nTarvik=90\nBGColor=255\nQuitFull=1\n"));
        // The next opening shows the main window's colours again, and the options.
        WithDialog([&](Dialog& d) {
            QCOMPARE(Fill(d.lblBGclr), background);
            QCOMPARE(Fill(d.lblPreview), background);
            QCOMPARE(Fill(d.lblFontClr), digits);
            QVERIFY(d.ckQuitFull->isChecked());
            // The duration in force, not what was typed before Cancel.
            QCOMPARE(d.seHour->text(), QStringLiteral("0"));
            QCOMPARE(d.seMinute->text(), QStringLiteral("1"));
            d.form.reject();
        });
    }

    // The dialog opens with the window's own colours, which OK saves, not with a colour that the
    // digits show for a while (painted over them here, as a stage of the count-down may).
    void theDialogOpensWithTheWindowsColoursNotOnesShownForAWhile() {
        // 65280 is 0x00FF00, pure green, the colour that the dialog and the window must show
        // below.
        TfrmTarvik& w = Open("[main]\nTarvik=90\nBGColor=255\nFColor=65280\n");
        // Changes only the label's palette and leaves Config as it is, so the colour shown and the
        // colour set differ while the dialog opens.
        QPalette shown = w.lblTime->palette();
        shown.setColor(QPalette::WindowText, Qt::yellow);
        w.lblTime->setPalette(shown);
        WithDialog([](Dialog& d) {
            QCOMPARE(Fill(d.lblFontClr), QColor(0, 255, 0));
            d.btnOK->click();
        });
        QCOMPARE(w.Config.FColor, 65280u);
        QVERIFY(Slurp(ConfigFile()).contains(QStringLiteral("FColor=65280")));
        QCOMPARE(w.DigitColour(), QColor(0, 255, 0)); // OK paints the window from Config again
    }

    void okAppliesColoursDurationAndOptions() {
        TfrmTarvik& w = Open();
        WithDialog([](Dialog& d) {
            AnswerColour(QColor(0, 0, 255));
            d.form.lblBGclrClick();
            Retype(d.seHour, QStringLiteral("1"));
            Retype(d.seMinute, QStringLiteral("0"));
            Retype(d.seSecond, QStringLiteral("0"));
            d.ckSound->setChecked(false);
            d.ckQuitFull->setChecked(true);
            d.btnOK->click();
        });
        QCOMPARE(w.BackgroundColour(), QColor(0, 0, 255));
        QCOMPARE(w.Config.BGColor, 0xFF0000u);
        QCOMPARE(w.lblTime->text(), QStringLiteral("01:00:00"));
        QVERIFY(!w.Config.EnableSound);
        QVERIFY(w.Config.QuitFull);
        QCOMPARE(Slurp(ConfigFile()), Saved([](tarvik::Settings& s) {
                     s.Tarvik = 3600;
                     s.BGColor = 16711680;
                     s.QuitFull = true;
                     s.EnableSound = false;
                 }));
    }

    void theRoomsSettingsOpenAsTheyAreAndOkAppliesAndSavesThemInStage() {
        TfrmTarvik& w = Open("[main]\nTarvik=600\n[stage]\nWarnAt=300\nTitle=第二场\n");
        WithDialog([](Dialog& d) {
            QCOMPARE(d.seWarnAt->text(), QStringLiteral("300"));
            QCOMPARE(d.edTitle->text(), QStringLiteral("第二场"));
            QCOMPARE(d.lblStageWarn->text(), QStringLiteral("提醒 00:05:00"));
            Retype(d.seUrgentAt, QStringLiteral("60"));
            QCOMPARE(d.lblStageUrgent->text(), QStringLiteral("紧急 00:01:00"));
            // The stages' preview follows a colour at once, on the background chosen.
            AnswerColour(QColor(255, 0, 255));
            d.btnUrgentClr->click();
            QCOMPARE(looks::Colour(d.lblStageUrgent, QPalette::WindowText), QColor(255, 0, 255));
            QCOMPARE(looks::Colour(d.lblStageUrgent, QPalette::Window), looks::ToQColor(16763955));
            d.edTitle->setText(QStringLiteral("  期中考试 · 数学  "));
            d.ckOvertime->setChecked(true);
            d.ckFlash->setChecked(true);
            d.ckShowEnd->setChecked(true);
            d.btnOK->click();
        });
        QCOMPARE(w.windowTitle(), QStringLiteral("期中考试 · 数学 - Tarvik"));
        tarvik::Settings saved = tarvik::DesignSettings();
        saved.Tarvik = 600; // untouched
        saved.EnableSound = false;
        saved.WarnAt = 300;
        saved.UrgentAt = 60;
        saved.UrgentColor = 0xFF00FF;
        saved.Overtime = saved.Flash = saved.ShowEnd = true;
        saved.Title = "期中考试 · 数学";
        QVERIFY(w.Config == saved);
        // The keys the file had are updated in place, in each section; the others follow them.
        QCOMPARE(Slurp(ConfigFile()),
                 QString::fromStdString(
                     "[main]\nTarvik=600\n" + SavedKeys(saved, "\n", {"Tarvik"}) +
                     "[stage]\nWarnAt=300\nTitle=期中考试 · 数学\n" +
                     SavedKeys(saved, "\n", {"WarnAt", "Title"}, tarvik::kStageSection)));
        // Cancel changes nothing.
        const tarvik::Settings before = w.Config;
        WithDialog([](Dialog& d) {
            Retype(d.seWarnAt, QStringLiteral("5"));
            d.edTitle->clear();
            d.ckOvertime->setChecked(false);
            d.btnCancel->click();
        });
        QVERIFY(w.Config == before);
        WithDialog([](Dialog& d) {
            QCOMPARE(d.seWarnAt->text(), QStringLiteral("300"));
            QVERIFY(d.ckOvertime->isChecked());
            d.btnCancel->click();
        });
    }

    // Every value that the file's row takes comes back from an untouched OK as it was: the
    // fields take their ranges from the keys' table.
    void aValueTheFileMayHoldIsNeverCutByOk_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("a threshold past 99:59:59") << QByteArray("WarnAt") << QByteArray("400000");
        QTest::newRow("the largest threshold")
            << QByteArray("UrgentAt") << QByteArray("2147483647");
    }

    void aValueTheFileMayHoldIsNeverCutByOk() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        Open("[main]\nTarvik=600\n[stage]\n" + key + "=" + value + "\n");
        WithDialog([](Dialog& d) { d.btnOK->click(); });
        const tarvik::Settings read = tarvik::ResolveStartup(ToPath(ConfigFile()), {});
        QCOMPARE(tarvik::NumberIn(read, tarvik::KeyOf(tarvik::kStageSection, key.toStdString())),
                 value.toLongLong());
    }

    // A stage's colour that is the background's would show nothing: its swatch and its preview
    // row say so, and stop saying it once the colours differ.
    void aStageColourEqualToTheBackgroundIsSaid() {
        Open("[main]\nTarvik=600\nBGColor=255\n[stage]\nUrgentAt=60\n");
        WithDialog([](Dialog& d) {
            const QString same = QStringLiteral("与背景同色");
            QCOMPARE(d.btnUrgentClr->accessibleDescription(), same); // the design's red on red
            QCOMPARE(d.btnWarnClr->accessibleDescription(), QString());
            QVERIFY(d.lblStageUrgent->text().endsWith(same));
            QVERIFY(looks::Colour(d.lblStageUrgent, QPalette::WindowText) !=
                    looks::Colour(d.lblStageUrgent, QPalette::Window));
            QVERIFY(!d.lblStageWarn->text().contains(same));
            AnswerColour(QColor(0, 0, 255));
            d.form.lblBGclrClick();
            QCOMPARE(d.btnUrgentClr->accessibleDescription(), QString());
            QCOMPARE(d.lblStageUrgent->text(), QStringLiteral("紧急 00:01:00"));
            d.btnCancel->click();
        });
    }

    // A title pasted into the field is kept as config.ini keeps it, in the field already: line
    // breaks and other controls a space, at most 64 characters, never half of one; OK saves it
    // so that the next start reads it back the same.
    void theTitleFieldKeepsTheTextRule_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kept");                           // by OK, and read back
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("line breaks from another program")
            << QStringLiteral("Line one\n[main]\r\nTarvik=1")
            << QStringLiteral("Line one [main]  Tarvik=1")
            << QStringLiteral("Line one [main]  Tarvik=1");
        QTest::newRow("a tab") << QStringLiteral("A\tB") << QStringLiteral("A B")
                               << QStringLiteral("A B");
        QTest::newRow("41 characters, 81 UTF-16 units")
            << QStringLiteral("a") + emoji.repeated(40) << QStringLiteral("a") + emoji.repeated(40)
            << QStringLiteral("a") + emoji.repeated(40);
        QTest::newRow("70 emoji: cut at 64 characters")
            << emoji.repeated(70) << emoji.repeated(64) << emoji.repeated(64);
        QTest::newRow("quotes at both ends")
            << QStringLiteral("\"AI\" vs \"ML\"") << QStringLiteral("\"AI\" vs \"ML\"")
            << QStringLiteral("\"AI\" vs \"ML\"");
        // The spaces at the start, which OK takes away, are not counted against the 64.
        QTest::newRow("64 characters after two spaces")
            << QStringLiteral("  ") + QString(70, QLatin1Char('x'))
            << QStringLiteral("  ") + QString(64, QLatin1Char('x'))
            << QString(64, QLatin1Char('x'));
    }

    void theTitleFieldKeepsTheTextRule() {
        QFETCH(QString, pasted);
        QFETCH(QString, field);
        QFETCH(QString, kept);
        TfrmTarvik& w = Open("[main]\nTarvik=600\n");
        WithDialog([&](Dialog& d) {
            QGuiApplication::clipboard()->setText(pasted);
            d.edTitle->setFocus();
            d.edTitle->paste();
            QCOMPARE(d.edTitle->text(), field);
            d.btnOK->click();
        });
        QCOMPARE(QString::fromStdString(w.Config.Title), kept);
        QCOMPARE(QString::fromStdString(tarvik::ResolveStartup(ToPath(ConfigFile()), {}).Title),
                 kept);
        QCOMPARE(w.windowTitle(), kept + QStringLiteral(" - Tarvik"));
    }

    // The monitors as the system names them, with their sizes; a chosen one that is not there is
    // kept for when it is back.
    void theAudienceChoiceListsTheMonitorsAndKeepsOneNotThere() {
        TfrmTarvik& w = Open("[stage]\nAudience=3\n");
        const QScreen* primary = QGuiApplication::primaryScreen();
        const QString first = QStringLiteral("1：%1 %2×%3")
                                  .arg(primary->name())
                                  .arg(primary->size().width())
                                  .arg(primary->size().height());
        const int monitors = static_cast<int>(QGuiApplication::screens().size());
        WithDialog([&](Dialog& d) {
            // One entry for no monitor, one for each monitor present, and one more for the chosen
            // third if it is not there: with a single monitor that makes 3.
            QCOMPARE(d.cbAudience->count(), 1 + monitors + (monitors < 3 ? 1 : 0));
            QCOMPARE(d.cbAudience->itemText(0), QStringLiteral("不使用"));
            QCOMPARE(d.cbAudience->itemText(1), first);
            if (monitors < 3)
                QCOMPARE(d.cbAudience->currentText(), QStringLiteral("3：（未连接）"));
            d.btnCancel->click();
        });
        // The third monitor stays chosen after Cancel, whether it is connected or not.
        QCOMPARE(w.Config.Audience, 3u);
        WithDialog([](Dialog& d) {
            // Entry 0 is for no monitor, so the index of a monitor's entry is also its number in
            // the setting.
            d.cbAudience->setCurrentIndex(1);
            d.btnOK->click();
        });
        QCOMPARE(w.Config.Audience, 1u);
    }

    void aFailedSaveSaysSoKeepsTheValuesAndComesBackOnTop() {
        TfrmTarvik& w = Open("[main]\nTarvik=600\n");
        // Closed both ways: a folder's read-only attribute keeps no file out on Windows, a file's
        // does.
        QFile::setPermissions(ConfigFile(), QFile::ReadOwner);
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
        QString message;
        QWidget* owner = nullptr;
        WithDialog([&message, &owner](Dialog& d) {
            WhenReady(
                [] {
                    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                },
                [&message, &owner] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    message = box->text();
                    owner = box->parentWidget();
                    box->buttons().first()->click();
                });
            Retype(d.seMinute, QStringLiteral("0"));
            Retype(d.seSecond, QStringLiteral("30"));
            d.btnOK->click();
        });
        QCOMPARE(message, QStringLiteral("Unable to write to ") +
                              QDir::toNativeSeparators(ConfigFile()) + QLatin1Char('.'));
        QCOMPARE(owner, static_cast<QWidget*>(&w));
        QCOMPARE(w.Config.Tarvik, 30u);
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:30"));
        QVERIFY(OnTop(w));
        QCOMPARE(Slurp(ConfigFile()), QStringLiteral("[main]\nTarvik=600\n"));
    }

    // A config.ini that is there but may not be read: the box says so once, in sight, after the
    // first paint, and the design's values are shown; OK in the settings, the box seen and the
    // file readable again (a hold let go), writes the dialog's values over the file's.
    void anUnreadableFileIsSaidOnceAtStartBeforeOkWritesOverIt() {
        std::ofstream(ToPath(ConfigFile()), std::ios::binary) << "[main]\nTarvik=600\n";
        // Windows keeps no read permission in a file's mode: there another program holds it,
        // sharing nothing, until the box has been seen.
#ifdef _WIN32
        const HANDLE held = CreateFileW(ToPath(ConfigFile()).c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        const QString reason = QStringLiteral("另一个程序正占用它");
#else
        QFile::setPermissions(ConfigFile(), QFile::WriteOwner);
        const QString reason = QStringLiteral("没有读取它的权限");
#endif
        QStringList said;
        QWidget* owner = nullptr;
        const auto answer = [&said, &owner] {
            WhenReady(
                [] {
                    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                },
                [&said, &owner] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    said << box->text();
                    owner = box->parentWidget();
                    box->buttons().first()->click();
                });
        };
        answer();
        TfrmTarvik& w = Open();
        QTRY_COMPARE(said.size(), 1);
        QCOMPARE(said.first(),
                 QStringLiteral("无法读取设置文件（") + reason +
                     QStringLiteral("），现使用默认设置；在“设置”中按“确定”将覆盖它：") +
                     QDir::toNativeSeparators(ConfigFile()) + QLatin1Char('.'));
        QCOMPARE(owner, static_cast<QWidget*>(&w));
        QCOMPARE(w.Config.Tarvik, 120u);
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:02:00"));
#ifdef _WIN32
        CloseHandle(held);
#else
        QFile::setPermissions(ConfigFile(), QFile::ReadOwner | QFile::WriteOwner);
#endif
        WithDialog([](Dialog& d) { d.btnOK->click(); });
        QCOMPARE(said.size(), 1);
        tarvik::Settings saved = tarvik::DesignSettings();
        saved.Tarvik = 120; // the duration in force, untouched
        QCOMPARE(Slurp(ConfigFile()), QString::fromStdString(SavedFile(saved, "\n")));
    }

    // The exam's keys open as the file has them, the times in minutes; OK saves them in [exam],
    // each time back to the very second (a time that is not whole minutes too).
    void theExamSettingsOpenInMinutesAndOkSavesThemInExam() {
        TfrmTarvik& w = Open("[main]\nTarvik=7200\n[exam]\nSubject=数学\nReading=90\n"
                             "Announce=1800, 900,45\nExtra=25\n");
        WithDialog([](Dialog& d) {
            QVERIFY(!d.ckExam->isChecked());
            QCOMPARE(d.edSubject->text(), QStringLiteral("数学"));
            QCOMPARE(d.edReading->text(), QStringLiteral("1:30"));
            QCOMPARE(d.edAnnounce->text(), QStringLiteral("30,15,0:45"));
            QCOMPARE(d.edExtra->text(), QStringLiteral("25"));
            QCOMPARE(d.edStartAt->text(), QString());
            d.ckExam->setChecked(true);
            d.edRoom->setText(QStringLiteral("第3考场"));
            d.edExtra->setText(QStringLiteral("25,50"));
            d.edAnnounce->setText(QStringLiteral("30, 5, 1:30"));
            d.edStartAt->setText(QStringLiteral("9:00"));
            d.btnOK->click();
        });
        tarvik::Settings saved = tarvik::DesignSettings();
        saved.Tarvik = 7200;
        saved.EnableSound = false;
        saved.Exam = true;
        saved.Subject = "数学";
        saved.Room = "第3考场";
        saved.Reading = 90;
        saved.Extra = "25,50";
        saved.Announce = "1800,300,90";
        saved.StartAt = "9:00";
        QVERIFY(w.Config == saved);
        QVERIFY(tarvik::ResolveStartup(ToPath(ConfigFile()), {}) == saved);
        // Untouched, every field comes back as it went.
        WithDialog([](Dialog& d) {
            QCOMPARE(d.edAnnounce->text(), QStringLiteral("30,5,1:30"));
            d.btnOK->click();
        });
        QVERIFY(w.Config == saved);
    }

    // A field that its key would not take is said, under the fields as it is typed and in a box
    // at OK, which keeps the dialog open with the focus on it: nothing is dropped, nothing saved.
    void aMalformedExamFieldIsSaidAndOkWaits_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said"); // the start of what is said
        QTest::newRow("reading not a time") << "edReading"
                                            << "abc"
                                            << "阅读时间应为分钟数";
        QTest::newRow("reading past a day") << "edReading"
                                            << "1440:01"
                                            << "阅读时间应为分钟数";
        QTest::newRow("reading one digit of seconds") << "edReading"
                                                      << "1:5"
                                                      << "阅读时间应为分钟数";
        QTest::newRow("extra zero") << "edExtra"
                                    << "0"
                                    << "延时应为 1 到 200 的百分数";
        QTest::newRow("extra an empty part") << "edExtra"
                                             << "25,,50"
                                             << "延时应为 1 到 200 的百分数";
        QTest::newRow("extra five rows") << "edExtra"
                                         << "1,2,3,4,5"
                                         << "延时应为 1 到 200 的百分数";
        QTest::newRow("announce an empty part") << "edAnnounce"
                                                << "30,,5"
                                                << "提醒应为结束前的分钟数";
        QTest::newRow("announce zero") << "edAnnounce"
                                       << "0"
                                       << "提醒应为结束前的分钟数";
        QTest::newRow("announce past a day") << "edAnnounce"
                                             << "1441"
                                             << "提醒应为结束前的分钟数";
        QTest::newRow("announce nine") << "edAnnounce"
                                       << "1,2,3,4,5,6,7,8,9"
                                       << "提醒应为结束前的分钟数";
        QTest::newRow("start at 24:00") << "edStartAt"
                                        << "24:00"
                                        << "开考时间应为“时:分”";
        QTest::newRow("start with seconds") << "edStartAt"
                                            << "09:00:00"
                                            << "开考时间应为“时:分”";
    }

    void aMalformedExamFieldIsSaidAndOkWaits() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        const QByteArray file("[main]\nTarvik=600\n");
        TfrmTarvik& w = Open(file);
        const tarvik::Settings before = w.Config;
        QString boxed;
        WithDialog([&](Dialog& d) {
            auto* edit = d.Find<QLineEdit>(qPrintable(field));
            const QString hint = d.lblExamCheck->text();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            QVERIFY(d.lblExamCheck->text().startsWith(said));
            AnswerBox(&boxed);
            QTest::keyClick(edit, Qt::Key_Return); // Enter is OK
            QVERIFY(boxed.startsWith(said));
            QVERIFY(d.form.isVisible());
            QCOMPARE(d.form.focusWidget(), static_cast<QWidget*>(edit));
            QCOMPARE(edit->text(), typed);
            QCOMPARE(edit->selectedText(), typed);
            edit->clear(); // every field takes the empty text
            QCOMPARE(d.lblExamCheck->text(), hint);
            d.btnCancel->click();
        });
        QVERIFY(w.Config == before);
        QCOMPARE(Slurp(ConfigFile()).toUtf8(), file);
    }

    // The button opens config.ini's folder, which holds the record, made when it is not there
    // yet; with no folder of Tarvik's own, a box says so.
    void theRecordFolderButtonOpensConfigIniFolder() {
#ifdef _WIN32
        QSKIP("the shell's file manager is not watched here; Linux asks the desktop's handler");
#else
        const QString folder = dir_.filePath(QStringLiteral("用户/Tarvik"));
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
        TarvikApplication::SetConfigFolder(ToPath(folder));
        Open();
        QString said;
        WithDialog([&](Dialog& d) {
            d.btnRecordFolder->setFocus();
            QTest::keyClick(d.btnRecordFolder, Qt::Key_Space);
            QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
            QVERIFY(QFileInfo(folder).isDir());
            QVERIFY(d.form.isVisible()); // the button is no default: Space opened, nothing closed
            TarvikApplication::SetConfigFolder({});
            AnswerBox(&said);
            d.btnRecordFolder->click();
            d.btnCancel->click();
        });
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(said,
                 QStringLiteral("没有可以保存考试记录的文件夹：不知道用户的配置文件夹在哪里。"));
#endif
    }

    // An exam file read at start in place of config.ini is never written: OK saves what it holds
    // into config.ini, and the exam file keeps its bytes and its time.
    void anExamFileIsReadAndOkSavesIntoConfigIniOnly() {
        const QString examFile = dir_.filePath(QStringLiteral("数学.ini"));
        const QByteArray exam("[main]\r\nTarvik=5400\r\n[stage]\r\nTitle=期末\r\n"
                              "[exam]\r\nExam=1\r\nSubject=数学\r\nExtra=25\r\nStartAt=bad\r\n");
        std::ofstream(ToPath(examFile), std::ios::binary) << exam.toStdString();
        const auto removed = qScopeGuard([&examFile] { QFile::remove(examFile); });
        // A day old, so that a write now would show; read back as the file system keeps it.
        std::filesystem::last_write_time(ToPath(examFile),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(24));
        const auto written = std::filesystem::last_write_time(ToPath(examFile));
        std::ofstream(ToPath(ConfigFile()), std::ios::binary) << "[main]\nTarvik=60\n";
        tarvik::ConfigFiles files(ToPath(ConfigFile()));
        files.exam = ToPath(examFile);
        window_ = std::make_unique<TfrmTarvik>(files, std::nullopt, nullptr, clock_.Read());
        frmTarvik = window_.get();
        TarvikApplication::SetMainWindow(frmTarvik);
        window_->show();
        WithDialog([](Dialog& d) {
            QVERIFY(d.ckExam->isChecked());
            QCOMPARE(d.edSubject->text(), QStringLiteral("数学"));
            QCOMPARE(d.edStartAt->text(), QString()); // malformed: its default
            QCOMPARE(d.seHour->text(), QStringLiteral("1"));
            d.btnOK->click();
        });
        QVERIFY(std::filesystem::last_write_time(ToPath(examFile)) == written);
        QFile read(examFile);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), exam);
        const tarvik::Settings saved = tarvik::ResolveStartup(ToPath(ConfigFile()), {});
        QCOMPARE(saved.Tarvik, 5400u);
        QCOMPARE(saved.Title, std::string("期末"));
        QVERIFY(saved.Exam);
        QCOMPARE(saved.Subject, std::string("数学"));
        QCOMPARE(saved.Extra, std::string("25"));
    }

    void allZeroIsSavedAndEndsAfterOneTick() {
        TfrmTarvik& w = Open();
        WithDialog([](Dialog& d) {
            Retype(d.seMinute, QStringLiteral("0"));
            Retype(d.seSecond, QStringLiteral("0"));
            d.btnOK->click();
        });
        QCOMPARE(w.Config.Tarvik, 0u);
        QVERIFY(Slurp(ConfigFile()).contains(NewFile("Tarvik=0\n")));
        w.btnStartClick();
        clock_.Tick(w);
        QCOMPARE(w.lblTime->text(), QStringLiteral("时间到了"));
    }

    void noFileButConfigIniIsEverWritten() {
        const QString home = qEnvironmentVariable("HOME");
        {
            Open();
            WithDialog([](Dialog& d) {
                // Custom colours belong to Qt's colour dialog, and Qt can keep them in a settings
                // file of its own under the home folder; setting one gives such a write a reason
                // to happen.
                QColorDialog::setCustomColor(0, QColor(1, 2, 3)); // as the user's custom colours do
                AnswerColour(Qt::red);
                d.form.lblBGclrClick();
                d.btnOK->click();
            });
            // The window is closed before the folders are searched, so that anything written at
            // closing is found as well.
            window_.reset();
        }
        QStringList written;
        for (const QString& folder : {home, dir_.path()}) {
            // Hidden files and all levels below are included, since settings are commonly kept in
            // hidden folders of the home folder.
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                written << it.next();
        }
        QCOMPARE(written, QStringList{ConfigFile()});
    }
};

// Written out instead of QTEST_MAIN, because the environment has to be set before the application
// object exists and that object is the program's own class.
int main(int argc, char** argv) {
    // A home of its own, to see that nothing is written there.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    // If set, this folder is used for settings in place of the one under HOME, and writes there
    // would escape the search.
    qunsetenv("XDG_CONFIG_HOME");
    TarvikApplication app(argv);
    // Declared after the application, so that it and its widgets are destroyed while the
    // application still exists; the temporary home goes last.
    TestSetting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_untSetting.moc"
