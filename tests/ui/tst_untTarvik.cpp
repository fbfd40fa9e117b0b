// The main window on Qt's offscreen platform: start-up, the controls, and the engine wired in.

#include <QAccessible>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "ExamProgress.h"
#include "ExamRecord.h"
#include "PictureSizes.h"
#include "TarvikApplication.h"
#include "UiTest.h"
#include "desktop/SecondTimer.h"
#include "desktop/SoundCues.h"
#include "faces/AudienceView.h"
#include "faces/CountdownFace.h"
#include "forms/untSetting.h"
#include "forms/untTarvik.h"
#include "session/CountdownSession.h"
#include "widgets/Looks.h"
#include "widgets/RelativePanel.h"
#include "widgets/SpeedButton.h"

namespace {

// Both overloads end in ARGB32, so a picture taken from a button's icon and one read from the
// resources can be compared pixel by pixel. Images of different formats would count as unequal
// even if they looked the same.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Upper-cases the name before the lookup, so "play" and "PLAY" both find :/BITMAP/PLAY.
QImage Picture(const char* name) {
    return looks::BitmapResource(QStringLiteral(":/BITMAP/") + QString::fromLatin1(name).toUpper())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Answers the next modal box: records its title, text and icon, then presses its only button.
struct BoxWatcher {
    // Copies of what the box held, since the box may be gone by the time a test checks them. They
    // keep these defaults until a box has been answered, so tests check seen as well.
    QString title, text, buttonText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QWidget* parent = nullptr;
    QThread* thread = nullptr;
    bool seen = false;

    // Call this before the code that opens the box: a modal box holds its caller until it is
    // closed, so nothing after that call could answer it. The callback writes into this object,
    // which must therefore outlive the wait.
    void Arm() {
        // Polls, since the box opens only once the code under test gets to it.
        WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                  [this] {
                      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      seen = true;
                      title = box->windowTitle();
                      text = box->text();
                      icon = box->icon();
                      buttons = static_cast<int>(box->buttons().size());
                      buttonText = box->buttons().first()->text();
                      parent = box->parentWidget();
                      thread = box->thread();
                      // Pressed last, because the click closes the box and its opener may then
                      // destroy it. Everything above has to be read before that.
                      box->buttons().first()->click();
                  });
    }
};

// Throws from its event handler, like a handler that failed; counts the events after.
class Thrower : public QObject {
public:
    // Atomic because event() may run on a worker thread while the test polls the count from the UI
    // thread.
    std::atomic<int> later = 0;
    // A User event throws before it reaches QObject::event. A User + 1 event is counted and then
    // handled as usual, which shows that delivery still works after the exception.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Not enough timers available");
        if (e->type() == QEvent::Type(QEvent::User + 1))
            ++later;
        return QObject::event(e);
    }
};

} // namespace

class TestTarvik : public QObject {
    Q_OBJECT

private:
    // Deleted with its contents when the test object goes, so the settings file never touches the
    // user's own.
    QTemporaryDir dir_;
    std::filesystem::path Config() const { return ToPath(dir_.filePath("config.ini")); }
    // A clock that moves only when a test moves it. Windows built with clock_.Read() take their
    // time from it, so their count-downs do not depend on how fast the test runs. Windows built
    // without it use the constructor's default.
    DrivenClock clock_;
    // Call this before building the window that is to start from these settings. The stream is a
    // temporary, closed at the end of the statement, so the file is complete by then. Binary mode
    // keeps line ends and UTF-8 titles byte for byte.
    void WriteConfig(const QByteArray& text) {
        std::ofstream(Config(), std::ios::binary) << text.toStdString();
    }

private slots:
    void init() {
        for (const auto& file :
             {Config(), tarvik::ProgressPath(Config()), tarvik::RecordPath(Config())})
            std::filesystem::remove(file);
    }

    void startsWithResolvedDurationAndColours_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("digits");
        QTest::addColumn<bool>("sound");
        const QColor blue(0x33, 0xCC, 0xFF), white(Qt::white);
        // With neither source, the defaults show: two minutes, white digits on blue, sound on.
        QTest::newRow("no file, no argument")
            << QByteArray() << QString() << "00:02:00" << blue << white << true;
        // The file gives its duration in seconds, so 600 shows as ten minutes. Colours keep red in
        // the lowest byte: 255 is pure red, and $FF0000, in hexadecimal, is pure blue. Sound is
        // off here because the file exists but has no EnableSound, unlike the row with no file.
        QTest::newRow("file colours and duration")
            << QByteArray("[main]\nTarvik=600\nBGColor=255\nFColor=$FF0000\n") << QString()
            << "00:10:00" << QColor(Qt::red) << QColor(Qt::blue) << false;
        // The argument is in minutes, so 5 gives 00:05:00 and the file's 600 seconds lose. The
        // file's sound setting still counts, and the colours it leaves out fall back to the
        // defaults.
        QTest::newRow("argument beats the file")
            << QByteArray("[main]\nTarvik=600\nEnableSound=1\n") << "5"
            << "00:05:00" << blue << white << true;
        // Minus one minute is -60 seconds, which wraps in 32 unsigned bits to 4294967236. That is
        // 1193046 hours with 1636 seconds left over, or 27 minutes and 16 seconds.
        QTest::newRow("negative argument, seven digits of hours")
            << QByteArray() << "-1"
            << "1193046:27:16" << blue << white << true;
    }

    void startsWithResolvedDurationAndColours() {
        QFETCH(QByteArray, file);
        QFETCH(QString, argument);
        // A null array means that there is no file at all; an empty but non-null one would write
        // an empty file, which is a different case.
        if (!file.isNull())
            WriteConfig(file);
        // The same distinction for the argument: a null string becomes an absent optional, not an
        // empty argument.
        std::optional<std::string> arg;
        if (!argument.isNull())
            arg = argument.toStdString();
        TfrmTarvik w(Config(), arg);
        QTEST(w.lblTime->text(), "shown");
        QTEST(w.BackgroundColour(), "background");
        QTEST(w.DigitColour(), "digits");
        QTEST(w.Config.EnableSound, "sound");
        QCOMPARE(w.btnStart->Tag, 0);
        QVERIFY(!w.Timer1->isActive());
        // What the screen shows: the display's background is the window's colour, the bar too.
        const QImage shot = w.grab().toImage();
        QFETCH(QColor, background);
        // Three pixels in from the left edge there are neither digits nor buttons. The first point
        // lies in the display at the top, the second in the bar at the bottom.
        QCOMPARE(shot.pixelColor(3, 3), background);
        QCOMPARE(shot.pixelColor(3, shot.height() - 3), background);
    }

    void windowMatchesItsDesign() {
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvik"));
        QCOMPARE(w.size(), QSize(425, 185));
        // The smallest size the window can really take is the larger of the layout's need and the
        // explicit minimum, in each direction. It is 5 pixels narrower than the starting width and
        // of the same height.
        QCOMPARE(w.minimumSizeHint().expandedTo(w.minimumSize()), QSize(420, 185));
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!w.windowIcon().isNull());
        QCOMPARE(w.Timer1->interval(), 1000);
        QVERIFY(w.lblTime->font().bold());
        QCOMPARE(w.lblTime->font().pointSize(), 72);
        // The digits must fit the narrowest window, 420 pixels, and not just the starting width of
        // 425; otherwise they would be cut off when the window is made smaller.
        QVERIFY(QFontMetrics(w.lblTime->font()).horizontalAdvance(QStringLiteral("00:00:00")) <=
                420);
        // The bar takes the full width and the bottom 65 pixels: 120 + 65 = 185, the window's
        // height.
        QCOMPARE(w.RelativePanel1->geometry(), QRect(0, 120, 425, 65));
        QCOMPARE(w.RelativePanel1->cursor().shape(), Qt::PointingHandCursor);
    }

    void buttonsStandInOrderWithCaptionsAndHints_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("picture");
        // The left edges follow from centring Start in a bar 425 wide: 192 + 20 is 212, half the
        // width rounded down. The others stand 40 pixels apart, the width of a button, so they
        // touch without gaps.
        QTest::newRow("about") << 0 << "关于"
                               << "关于我们" << 112 << "about";
        QTest::newRow("setting") << 1 << "设置"
                                 << "设置时长和外观" << 152 << "setting";
        QTest::newRow("start") << 2 << "开始"
                               << "开始或暂停计时" << 192 << "play";
        QTest::newRow("reset") << 3 << "重置"
                               << "复位时间" << 232 << "reset";
        QTest::newRow("close") << 4 << "退出"
                               << "退出程序" << 272 << "close";
    }

    void buttonsStandInOrderWithCaptionsAndHints() {
        QFETCH(int, index);
        QFETCH(QString, picture);
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The order must match the index column of the data rows.
        SpeedButton* buttons[] = {w.btnAbout, w.btnSetting, w.btnStart, w.btnReset, w.btnClose};
        SpeedButton* b = buttons[index];
        QTEST(b->text(), "caption");
        QTEST(b->toolTip(), "hint");
        QTEST(b->x(), "left");
        QCOMPARE(b->y(), 2);
        QCOMPARE(b->size(), QSize(40, 60));
        // An icon does not tell which resource it came from, so the pixels are compared instead.
        QCOMPARE(Picture(b->icon()), Picture(picture.toUtf8().constData()));
    }

    void barStaysCentredOnStart() {
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(800, 300);
        // Waits for the layout to follow the resize. Once the bar has its new width, the button
        // positions below can be compared directly.
        QTRY_COMPARE(w.RelativePanel1->width(), 800);
        // The middle of Start is at 400, half of 800, so its left edge is at 380. Reset then
        // starts at 420 and About at 300.
        QCOMPARE(w.btnStart->x() + w.btnStart->width() / 2, 400);
        QCOMPARE(w.btnReset->x(), w.btnStart->x() + 40);
        QCOMPARE(w.btnAbout->x(), w.btnStart->x() - 80);
    }

    void picturesAreWhiteLineArtOnTransparency_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"play", "PAUSE", "about", "setting", "reset", "close"})
            QTest::newRow(name) << name;
    }

    void picturesAreWhiteLineArtOnTransparency() {
        QFETCH(QString, name);
        const QImage image = Picture(name.toUtf8().constData());
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(image.hasAlphaChannel());
        // The corner lies outside the circle and must be fully transparent, so that the bar's
        // colour shows through.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(image.pixel(16, 1), qRgba(255, 255, 255, 255)); // on the circle
    }

    // Every picture at every size of the table, where the program asks for it: a missing one
    // would leave a button blank without a word.
    void everyPictureOfTheTableIsThereAtItsSize_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        for (const PictureSizes& row : kPictureSizes) {
            if (row.name == "theme") // installed files, not the program's (install_layout)
                continue;
            const QString name = QString::fromLatin1(row.name.data(), row.name.size()).toUpper();
            // A row with fewer sizes than the array holds is filled up with zeros, so the first
            // zero ends the list.
            for (const int size : row.sizes) {
                if (size == 0)
                    break;
                // The first size of a row has the plain name, and later ones carry their size as a
                // suffix. A picture PLAY with sizes 32 and 48 would be :/BITMAP/PLAY and
                // :/BITMAP/PLAY-48. The program's icon has the size in its name at every size, the
                // first included.
                const QString path =
                    row.name == "icon"     ? QStringLiteral(":/ICON/MAINICON%1").arg(size)
                    : size == row.sizes[0] ? QStringLiteral(":/BITMAP/") + name
                                           : QStringLiteral(":/BITMAP/%1-%2").arg(name).arg(size);
                QTest::newRow(qPrintable(path)) << path << size;
            }
        }
    }

    void everyPictureOfTheTableIsThereAtItsSize() {
        QFETCH(QString, path);
        QFETCH(int, size);
        // A failed load gives a null pixmap and no error, so it has to be checked for. Naming the
        // format makes a file of another type fail as well.
        const QImage toolkit = QPixmap(path, "BMP").toImage();
        QVERIFY2(!toolkit.isNull(), "missing, or not a picture");
        QCOMPARE(toolkit.size(), QSize(size, size));
        QCOMPARE(looks::BitmapResource(path).toImage(), toolkit); // read as the toolkit reads it
    }

    void aDisabledButtonsPictureIsGreyed() {
        const QIcon ok = looks::ButtonPicture("ok"); // green: greyed, it is no longer
        QVERIFY(!ok.isNull());
        QVERIFY(ok.pixmap(20, 20, QIcon::Disabled).toImage() !=
                ok.pixmap(20, 20, QIcon::Normal).toImage());
        // A name without a picture gives a null icon rather than an error.
        QVERIFY(looks::ButtonPicture("nothing").isNull());
    }

    // Tag, caption, picture and timer all express whether the count-down runs, and they must
    // change together. Tag is 1 while it runs and 0 when it is paused or reset.
    void startAndResetKeepTheRunStateConsistent() {
        TfrmTarvik w(Config(), QStringLiteral("1").toStdString(), nullptr, clock_.Read());
        w.btnStart->click();
        QCOMPARE(w.btnStart->Tag, 1);
        QCOMPARE(w.btnStart->text(), QStringLiteral("暂停"));
        QCOMPARE(Picture(w.btnStart->icon()), Picture("pause"));
        QVERIFY(w.Timer1->isActive());
        // One tick takes the argument's single minute from 60 seconds to 59.
        clock_.Tick(w);
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:59"));
        w.btnStart->click();
        QCOMPARE(w.btnStart->Tag, 0);
        QCOMPARE(w.btnStart->text(), QStringLiteral("开始"));
        QCOMPARE(Picture(w.btnStart->icon()), Picture("play"));
        QVERIFY(!w.Timer1->isActive());
        // Started again so that Reset is tried on a running count-down: it has to stop the timer
        // as well as bring back the full time, not merely the time left at the pause.
        w.btnStart->click();
        w.btnReset->click();
        QCOMPARE(w.btnStart->Tag, 0);
        QVERIFY(!w.Timer1->isActive());
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:01:00"));
        QCOMPARE(w.Countdown().remaining, 60u);
    }

    void startAndPauseReuseTheirTwoPictures() {
        // A picture decoded anew on each press is a new icon, and each new icon leaves one more
        // entry in the toolkit's pixmap cache once drawn.
        TfrmTarvik w(Config(), std::nullopt);
        // Copies of one icon share a cache key, while an icon built anew gets a new one. Equal
        // keys therefore prove that the picture was reused, which comparing pixels could not.
        const qint64 play = w.btnStart->icon().cacheKey();
        w.btnStart->click();
        const qint64 pause = w.btnStart->icon().cacheKey();
        QVERIFY(pause != play);
        for (int i = 0; i < 10; ++i) {
            w.btnStart->click();
            // The count-down is running when the loop begins, so the press at i = 0 pauses it and
            // brings back the play picture, and odd values of i show pause. The last press, at i =
            // 9, leaves it running, so the Reset below has a picture to change.
            QCOMPARE(w.btnStart->icon().cacheKey(), i % 2 ? pause : play);
        }
        w.btnReset->click();
        QCOMPARE(w.btnStart->icon().cacheKey(), play);
    }

    void theTimerDrivesTheDisplayToTheEnd() {
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read());
        w.Config.Tarvik = 1;
        w.Session->Apply(w.Config); // as OK hands the window's settings over
        w.btnResetClick();
        w.btnStartClick();
        clock_.now += std::chrono::seconds(1);
        QMetaObject::invokeMethod(w.Timer1, "timeout");
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:00"));
        clock_.now += std::chrono::seconds(1);
        QMetaObject::invokeMethod(w.Timer1, "timeout");
        QCOMPARE(w.lblTime->text(), QStringLiteral("时间到了"));
        QCOMPARE(w.btnStart->Tag, 0);
        QVERIFY(!w.Timer1->isActive());
    }

    void cuesGoToTheSoundsOnlyWithSoundOn_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("sound on") << QByteArray("[main]\nTarvik=1\nEnableSound=1\n")
                                  << QStringList{"ready", "sec", "end"};
        QTest::newRow("sound off")
            << QByteArray("[main]\nTarvik=1\nEnableSound=0\n") << QStringList{};
    }

    void cuesGoToTheSoundsOnlyWithSoundOn() {
        QFETCH(QByteArray, file);
        WriteConfig(file);
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read());
        // Attached before Start, or the first cue would be missed.
        QSignalSpy requests(w.Sounds, &SoundCues::requested);
        w.btnStart->click();
        clock_.Tick(w);
        clock_.Tick(w);
        QStringList cues;
        for (const QList<QVariant>& r : requests)
            cues << r.at(0).toString();
        // One start and two ticks carry a one-second count-down past its end, which gives the
        // three cues in this order. With sound off, not even a request is made.
        QTEST(cues, "cues");
    }

    // A 5-second count-down with both stages and the time over: the digits' colour at each tick,
    // what a screen reader is told beside them, and the run going on past the end.
    void theStagesAndTheTimeOverShowAtTheirTicks() {
        WriteConfig("[main]\nTarvik=5\nFColor=16777215\n[stage]\nWarnAt=3\nUrgentAt=1\n"
                    "Overtime=1\n");
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read());
        // With red in the lowest byte, 49151 is 0xBFFF: red 255, green 191, blue 0, which is
        // amber. In the same way, 255 is pure red.
        const QColor white(255, 255, 255), amber = looks::ToQColor(49151),
                                           red = looks::ToQColor(255);
        // Each row is the state after one tick. A stage begins on the tick that shows its own
        // number, amber at 3 and red at 1, and holds until the next one. Red stays through zero,
        // the end text and the negative time after it.
        const struct {
            const char* text;
            QColor digits;
            const char* told;
        } ticks[] = {{"00:00:04", white, ""},
                     {"00:00:03", amber, "提醒：即将结束"},
                     {"00:00:02", amber, "提醒：即将结束"},
                     {"00:00:01", red, "紧急：最后时刻"},
                     {"00:00:00", red, "紧急：最后时刻"},
                     {"时间到了", red, "紧急：最后时刻"},
                     {"-00:00:01", red, "紧急：最后时刻"},
                     {"-00:00:02", red, "紧急：最后时刻"}};
        w.btnStartClick();
        for (const auto& tick : ticks) {
            clock_.Tick(w);
            QCOMPARE(w.lblTime->text(), QString::fromUtf8(tick.text));
            QCOMPARE(w.DigitColour(), tick.digits);
            QCOMPARE(w.lblTime->accessibleDescription(), QString::fromUtf8(tick.told));
        }
        // With Overtime on, reaching the end does not stop the run, so the button still offers a
        // pause and the timer goes on.
        QCOMPARE(w.btnStart->Tag, 1);
        QCOMPARE(w.btnStart->text(), QStringLiteral("暂停"));
        QVERIFY(w.Timer1->isActive());
        // Reset leaves the urgent stage too: the digits return to their configured white along
        // with the full five seconds.
        w.btnResetClick();
        QCOMPARE(w.DigitColour(), white);
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:05"));
    }

    // The title in the window's title and, above the digits, in full screen only; the end time
    // under them while it runs. With the defaults neither line is there.
    void theTitleAndTheEndTimeShowInFullScreen_data() {
        QTest::addColumn<QByteArray>("stage");
        QTest::addColumn<QString>("windowTitle");
        QTest::addColumn<bool>("titleLine");
        QTest::addColumn<bool>("endLine");
        QTest::newRow("defaults") << QByteArray() << "Tarvik" << false << false;
        QTest::newRow("title and end time") << QByteArray("Title=期中考试 · 数学\nShowEnd=1\n")
                                            << "期中考试 · 数学 - Tarvik" << true << true;
        // Plain text everywhere: no markup, and not the toolkit's modified mark.
        QTest::newRow("a title that looks like markup")
            << QByteArray("Title=H<sub>2</sub>O [*]\n") << "H<sub>2</sub>O [*] - Tarvik" << true
            << false;
    }

    void theTitleAndTheEndTimeShowInFullScreen() {
        QFETCH(QByteArray, stage);
        WriteConfig("[main]\nTarvik=2700\n[stage]\n" + stage);
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTEST(w.windowHandle()->title(), "windowTitle"); // as the window system has it
        QVERIFY(!w.lblTitle->isVisible());
        QVERIFY(!w.lblEnd->isVisible());
        const QRect normal = w.geometry();
        w.lblTimeDblClick();
        QTRY_COMPARE(w.geometry(), w.screen()->geometry());
        QTEST(w.lblTitle->isVisible(), "titleLine");
        QTEST(w.lblEnd->isVisible(), "endLine");
        if (w.lblTitle->isVisible()) // what is drawn and read: the text itself, not its markup
            QCOMPARE(QAccessible::queryAccessibleInterface(w.lblTitle)->text(QAccessible::Name) +
                         QStringLiteral(" - Tarvik"),
                     w.windowHandle()->title());
        QFETCH(bool, endLine);
        const QDateTime before = QDateTime::currentDateTime();
        w.btnStartClick();
        const QDateTime after = QDateTime::currentDateTime();
        if (endLine) {
            // The end's clock time, in minutes, as the clock stood at either side of Start; a
            // minute more moves it by one.
            for (const int seconds : {2700, 2760}) {
                const auto at = [seconds](const QDateTime& t) {
                    return QStringLiteral("结束时间 ") +
                           t.addSecs(seconds).toString(QStringLiteral("HH:mm"));
                };
                QVERIFY2(w.lblEnd->text() == at(before) || w.lblEnd->text() == at(after) ||
                             w.lblEnd->text() == at(QDateTime::currentDateTime()),
                         qPrintable(w.lblEnd->text()));
                w.FormKeyUp(Qt::Key_Plus, Qt::NoModifier);
            }
        }
        w.btnStartClick(); // a pause shows no end time
        QCOMPARE(w.lblEnd->text(), QString());
        w.lblTimeDblClick();
        QVERIFY(!w.lblTitle->isVisible());
        QVERIFY(!w.lblEnd->isVisible());
        QTRY_COMPARE(w.geometry(), normal); // the lines took nothing from the normal window
    }

    // Characters that the carried font lacks come from the system's fonts, never as boxes (the
    // glyph 0 of a font).
    void theTitleIsDrawnWithoutBoxes() {
        const QString title = QStringLiteral("期末考试 · 物理 Ωé");
        // Fewer than two such families means that only the carried font covers Chinese. The
        // fallback could not work then, and a failure would say nothing about the program.
        if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).size() < 2)
            QSKIP("no font of the system's has Chinese glyphs to fall back to");
        WriteConfig(("[main]\n[stage]\nTitle=" + title).toUtf8());
        TfrmTarvik w(Config(), std::nullopt);
        QCOMPARE(w.lblTitle->text(), title);
        // Lays the title out with the label's own font to find which fonts really draw it. The
        // layout splits the text into runs, one font to each, and picks fallback fonts as the
        // label's drawing would.
        QTextLayout layout(title, w.lblTitle->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes()) {
                QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName()));
                ++glyphs;
            }
        // One glyph for each character, spaces included. This also catches a layout that produced
        // no glyphs, for which the loop above would have checked nothing.
        QCOMPARE(glyphs, title.size());
    }

    // With an audience's monitor chosen and there beside another, the toggle opens the
    // full-screen digits on it in a window of their own, and the window, on another monitor,
    // stays as it is; otherwise the design's full screen, on the only monitor too, which a view
    // would cover with the window's buttons. (The offscreen platform has one monitor;
    // tst_untTarvik_two_monitors runs this on two.)
    void theAudienceViewOpensOnItsMonitorOrTheDesignsFullScreen_data() {
        QTest::addColumn<QByteArray>("audience");
        QTest::addColumn<int>("monitor"); // where the view opens (Monitors()); -1: full screen
        const bool two = AudienceView::Monitors().size() > 1;
        QTest::newRow("none chosen") << QByteArray("0") << -1;
        QTest::newRow("the primary") << QByteArray("1") << (two ? 0 : -1);
        QTest::newRow("the second") << QByteArray("2") << (two ? 1 : -1);
        QTest::newRow("a monitor that is not there") << QByteArray("3") << -1;
    }

    void theAudienceViewOpensOnItsMonitorOrTheDesignsFullScreen() {
        QFETCH(QByteArray, audience);
        QFETCH(int, monitor);
        WriteConfig("[main]\nTarvik=30\n[stage]\nTitle=第二场\nAudience=" + audience + "\n");
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read());
        QSignalSpy drawn(&w, &TfrmTarvik::Drawn);
        w.show();
        QVERIFY(drawn.wait()); // placed again once its frame is known
        const QRect before = w.geometry();
        w.lblTimeDblClick();
        QCOMPARE(w.IsFullScreen(), monitor < 0);
        QCOMPARE(w.Audience() != nullptr, monitor >= 0);
        if (monitor < 0)
            return;
        AudienceView& view = *w.Audience();
        const QRect projector = AudienceView::Monitors().at(monitor)->geometry();
        QTRY_COMPARE(view.geometry(), projector);
        QVERIFY(!w.frameGeometry().intersects(projector));
        QVERIFY(view.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(w.geometry(), before);
        QVERIFY(w.RelativePanel1->isVisible());
        QCOMPARE(view.Face()->lblTitle->text(), QStringLiteral("第二场"));
        // One tick draws both; Enter starts and pauses, as in full screen.
        w.FormKeyUp(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(w.btnStart->Tag, 1);
        clock_.Tick(w);
        QCOMPARE(view.Face()->lblTime->text(), QStringLiteral("00:00:29"));
        QCOMPARE(w.lblTime->text(), view.Face()->lblTime->text());
        QCOMPARE(looks::Colour(view.Face()->lblTime, QPalette::WindowText), w.DigitColour());
        QCOMPARE(looks::Colour(&view, QPalette::Window), w.BackgroundColour());
        // A double-click on it closes it, as the same toggle does.
        QTest::mouseDClick(&view, Qt::LeftButton);
        QVERIFY(!w.Audience());
        QVERIFY(!view.isVisible());
        QVERIFY(!w.IsFullScreen());
        QCOMPARE(w.lblTime->text(), QStringLiteral("00:00:29"));
    }

    // OK that chooses a monitor the window stands on moves the window wholly onto another; a
    // choice elsewhere leaves it where it is. Started with none chosen, the window is centred on
    // the desktop, across the seam of two monitors side by side.
    void okChoosingTheMonitorTheWindowStandsOnMovesItOff_data() {
        QTest::addColumn<bool>("onThePrimary"); // put wholly on the primary first
        QTest::addColumn<uint>("chosen");
        QTest::addColumn<int>("home"); // the monitor it moves to (Monitors()); -1: it stays
        QTest::newRow("the primary, the window across the seam") << false << 1u << 1;
        QTest::newRow("the second, the window across the seam") << false << 2u << 0;
        QTest::newRow("the second, the window on the primary") << true << 2u << -1;
        QTest::newRow("none, the window across the seam") << false << 0u << -1;
    }

    void okChoosingTheMonitorTheWindowStandsOnMovesItOff() {
        if (AudienceView::Monitors().size() < 2)
            QSKIP("one monitor: tst_untTarvik_two_monitors runs this on two");
        QFETCH(bool, onThePrimary);
        QFETCH(uint, chosen);
        QFETCH(int, home);
        WriteConfig("[main]\nTarvik=30\n");
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read());
        QSignalSpy drawn(&w, &TfrmTarvik::Drawn);
        w.show();
        QVERIFY(drawn.wait()); // placed again once its frame is known
        if (onThePrimary)
            w.move(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(40, 60));
        const QRect before = w.frameGeometry();
        WhenReady([] { return frmSetting && QApplication::activeModalWidget() == frmSetting; },
                  [chosen] {
                      auto* list = frmSetting->findChild<QComboBox*>(QStringLiteral("cbAudience"));
                      list->setCurrentIndex(list->findData(chosen));
                      frmSetting->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                  });
        w.btnSettingClick();
        QCOMPARE(w.Config.Audience, chosen);
        if (home < 0) {
            QCOMPARE(w.frameGeometry(), before);
            return;
        }
        const QRect monitor = AudienceView::Monitors().at(home)->geometry();
        QVERIFY2(monitor.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2").arg(w.x()).arg(w.y())));
        QCOMPARE(w.frameGeometry().center(), monitor.center());
    }

    void theMinuteKeysMoveTheTimeToGo_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        // The tick before the key leaves 00:01:59 of the two minutes. A minute more gives 00:02:59
        // and a minute less 00:00:59, so the seconds already counted are kept.
        QTest::newRow("+") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "00:02:59";
        QTest::newRow("= (the + key without Shift)") << int(Qt::Key_Equal) << 0 << "00:02:59";
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << "00:02:59";
        QTest::newRow("-") << int(Qt::Key_Minus) << 0 << "00:00:59";
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << "00:00:59";
    }

    void theMinuteKeysMoveTheTimeToGo() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WriteConfig("[main]\nTarvik=120\n");
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnStartClick();
        clock_.Tick(w);
        // The focus is on a button on purpose: the keys have to work there too, not just with the
        // focus on the window.
        w.btnStart->setFocus();
        // Sent to the native window, so that the key takes the same way through the application as
        // a real one and meets whatever handles it before the focused widget.
        QTest::keyClick(w.windowHandle(), static_cast<Qt::Key>(key),
                        Qt::KeyboardModifiers(modifiers));
        QTEST(w.lblTime->text(), "shown");
        // Changing the time must not pause the run.
        QCOMPARE(w.btnStart->Tag, 1);
    }

    void theBackgroundFlashesAtTheEnd_data() {
        QTest::addColumn<bool>("flash");
        QTest::newRow("flash on") << true;
        QTest::newRow("flash off") << false;
    }

    void theBackgroundFlashesAtTheEnd() {
        QFETCH(bool, flash);
        WriteConfig(QByteArray("[main]\nTarvik=0\n[stage]\nFlash=") + (flash ? "1" : "0"));
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read());
        const QColor blue = looks::ToQColor(16763955), red = looks::ToQColor(255);
        w.Config.Tarvik = 0;
        w.Session->Apply(w.Config);
        w.btnResetClick();
        w.btnStartClick();
        clock_.Tick(w);
        QCOMPARE(w.lblTime->text(), QStringLiteral("时间到了"));
        // Lit at once: the urgent colour behind the digits, which take the background's.
        QCOMPARE(w.BackgroundColour(), flash ? red : blue);
        QCOMPARE(w.DigitColour(), flash ? blue : QColor(255, 255, 255));
        w.btnResetClick();
        QCOMPARE(w.BackgroundColour(), blue);
        QCOMPARE(w.DigitColour(), QColor(255, 255, 255));
    }

    void toggleSwitchesTheViewBothWays_data() {
        QTest::addColumn<bool>("hideTool");
        QTest::newRow("bar hidden in full screen") << true;
        QTest::newRow("bar kept in full screen") << false;
    }

    void toggleSwitchesTheViewBothWays() {
        QFETCH(bool, hideTool);
        TfrmTarvik w(Config(), std::nullopt);
        w.Config.HideTool = hideTool;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect before = w.geometry();
        w.lblTimeDblClick();
        QVERIFY(w.IsFullScreen());
        QVERIFY(w.windowState().testFlag(Qt::WindowFullScreen));
        // Changing the window's state must not lose the stay-on-top flag, so it is checked in both
        // directions.
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTRY_COMPARE(w.lblTime->font().pointSize(), 120); // once the display has its new size
        QCOMPARE(w.RelativePanel1->isVisible(), !hideTool);
        QTRY_COMPARE(w.geometry(), w.screen()->geometry());
        w.lblTimeDblClick();
        QVERIFY(!w.IsFullScreen());
        QCOMPARE(w.windowState(), Qt::WindowNoState);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTRY_COMPARE(w.lblTime->font().pointSize(), 72);
        QVERIFY(w.RelativePanel1->isVisible());
        // The window has to return to the place and size it had before, not just to the normal
        // state.
        QTRY_COMPARE(w.geometry(), before);
    }

    void keysActWhereverTheFocusIs_data() {
        QTest::addColumn<int>("focus"); // 0 the window, 1 the Start button, 2 the time display
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("toggled");
        QTest::addColumn<int>("tag");
        // Of the last two columns, toggled says whether the key changes the view, and tag is the
        // Start button's Tag afterwards, 1 if the key started the count-down.
        QTest::newRow("Esc enters full screen")
            << 0 << false << int(Qt::Key_Escape) << 0 << true << 0;
        QTest::newRow("Esc leaves full screen")
            << 0 << true << int(Qt::Key_Escape) << 0 << true << 0;
        QTest::newRow("Esc with the focus on a button")
            << 1 << false << int(Qt::Key_Escape) << 0 << true << 0;
        QTest::newRow("Esc with the focus on the display")
            << 2 << true << int(Qt::Key_Escape) << 0 << true << 0;
        QTest::newRow("Shift+Esc: modifiers ignored")
            << 0 << false << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << true << 0;
        QTest::newRow("Enter starts in full screen")
            << 0 << true << int(Qt::Key_Return) << 0 << false << 1;
        QTest::newRow("keypad Enter, focus on a button")
            << 1 << true << int(Qt::Key_Enter) << 0 << false << 1;
        QTest::newRow("Enter in the normal view does nothing")
            << 0 << false << int(Qt::Key_Return) << 0 << false << 0;
        QTest::newRow("Space is not bound") << 0 << true << int(Qt::Key_Space) << 0 << false << 0;
    }

    void keysActWhereverTheFocusIs() {
        QFETCH(int, focus);
        QFETCH(bool, fullScreen);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (fullScreen)
            w.lblTimeDblClick();
        // Waits a second time, because the switch to full screen may take the activation away for
        // a moment, and a key sent then would not reach the focused widget.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* targets[] = {&w, w.btnStart, w.lblTime};
        targets[focus]->setFocus();
        QTest::keyClick(w.windowHandle(), static_cast<Qt::Key>(key),
                        Qt::KeyboardModifiers(modifiers));
        QFETCH(bool, toggled);
        // The view has changed exactly if toggled is set: starting in full screen with toggled
        // true must end in the normal view, and with toggled false in full screen.
        QCOMPARE(w.IsFullScreen(), fullScreen != toggled);
        QTEST(w.btnStart->Tag, "tag");
    }

    // A dialog that a key's press closed leaves its release to the main window: that release
    // must not act a second time.
    void aReleaseWithoutItsPressDoesNothing_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void aReleaseWithoutItsPressDoesNothing() {
        QFETCH(int, key);
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.lblTimeDblClick();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A release with no press before it, as the main window gets it after a dialog. Neither
        // the view nor the count-down may change.
        QTest::keyRelease(w.windowHandle(), static_cast<Qt::Key>(key));
        QVERIFY(w.IsFullScreen());
        QCOMPARE(w.btnStart->Tag, 0);
        // The next stroke, press and release, acts as usual.
        QTest::keyPress(w.windowHandle(), static_cast<Qt::Key>(key));
        QTest::keyRelease(w.windowHandle(), static_cast<Qt::Key>(key));
        // Only one of the two keys acts on each thing: Esc leaves full screen and starts nothing,
        // while Enter starts the count-down and stays in full screen.
        QCOMPARE(w.IsFullScreen(), key != Qt::Key_Escape);
        QCOMPARE(w.btnStart->Tag, key == Qt::Key_Return ? 1 : 0);
    }

    // The table of keys tries Enter in the normal view on a stopped count-down only. Here it runs,
    // so an Enter that wrongly paused it would show as Tag 0.
    void enterInTheNormalViewLeavesARunningCountdownAlone() {
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnStartClick();
        QTest::keyClick(w.windowHandle(), Qt::Key_Return);
        QCOMPARE(w.btnStart->Tag, 1);
    }

    void doubleClicksToggleButNotOnAButton_data() {
        QTest::addColumn<int>("where"); // 0 the display, 1 the bar beside the buttons, 2 Start
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("toggled");
        QTest::newRow("display") << 0 << Qt::LeftButton << true;
        QTest::newRow("bar outside the buttons") << 1 << Qt::LeftButton << true;
        QTest::newRow("Start button: two clicks") << 2 << Qt::LeftButton << false;
        // The other mouse buttons do nothing at any of the three places, so each pair adds three
        // rows that expect no change.
        for (const auto& [name, button] :
             {std::pair{"right", Qt::RightButton}, std::pair{"middle", Qt::MiddleButton}}) {
            QTest::addRow("%s button on the display", name) << 0 << button << false;
            QTest::addRow("%s button on the bar", name) << 1 << button << false;
            QTest::addRow("%s button on Start", name) << 2 << button << false;
        }
    }

    void doubleClicksToggleButNotOnAButton() {
        QFETCH(int, where);
        QFETCH(Qt::MouseButton, button);
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy clicks(w.btnStart, &SpeedButton::clicked);
        QWidget* targets[] = {w.lblTime, w.RelativePanel1, w.btnStart};
        // The point (20, 30) is in the bar but left of its first button, which starts at 112. The
        // bar's centre would hit Start.
        const QPoint at = where == 1 ? QPoint(20, 30) : targets[where]->rect().center();
        // Through the window, as the system delivers it: press, release, press, double-click.
        QTest::mouseDClick(w.windowHandle(), button, {}, targets[where]->mapTo(&w, at));
        QTEST(w.IsFullScreen(), "toggled");
        if (where == 2 && button == Qt::LeftButton) {
            // Each of the two presses counts as a click of its own, so a quick double-click is not
            // swallowed by the button or passed on to the bar behind it.
            QCOMPARE(clicks.count(), 2);
            QCOMPARE(w.btnStart->Tag, 0); // started, then paused again
        }
    }

    void theEndTogglesTheViewWithQuitFull_data() {
        QTest::addColumn<bool>("startFullScreen");
        QTest::newRow("from the normal view") << false;
        QTest::newRow("from full screen") << true;
    }

    void theEndTogglesTheViewWithQuitFull() {
        QFETCH(bool, startFullScreen);
        TfrmTarvik w(Config(), std::nullopt);
        w.Config.QuitFull = true;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (startFullScreen)
            w.lblTimeDblClick();
        w.Config.Tarvik = 0;
        w.Session->Apply(w.Config);
        w.btnResetClick();
        w.btnStartClick();
        w.Timer1Timer();
        QCOMPARE(w.lblTime->text(), QStringLiteral("时间到了"));
        QCOMPARE(w.IsFullScreen(), !startFullScreen);
    }

    void aboutShowsItsBoxWhileTheCountdownGoesOn() {
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.btnStartClick();
        BoxWatcher watcher;
        watcher.Arm();
        bool timerRanDuringBox = false;
        // Fires inside the box's own event loop, since the click below returns only when the box
        // is closed. The flag stays false if the timer was stopped for the box.
        QTimer::singleShot(5, [&] { timerRanDuringBox = w.Timer1->isActive(); });
        w.btnAbout->click();
        QVERIFY(watcher.seen);
        QCOMPARE(watcher.title, QStringLiteral("关于"));
        QCOMPARE(watcher.text, QStringLiteral("名称：Tarvik") + QString(20, QLatin1Char(' ')) +
                                   QStringLiteral("\n\n作者：Brakmoor"));
        QCOMPARE(watcher.icon, QMessageBox::Information);
        QCOMPARE(watcher.buttons, 1);
        QCOMPARE(watcher.buttonText, QStringLiteral("确定")); // the toolkit's own text, in Chinese
        // The cast is needed because QCOMPARE takes two values of the same type.
        QCOMPARE(watcher.parent, static_cast<QWidget*>(&w));
        QVERIFY(timerRanDuringBox);
        QCOMPARE(w.btnStart->Tag, 1);
    }

    void exitWhileRunningEndsWithoutACue() {
        WriteConfig("[main]\nEnableSound=1\n");
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.btnStartClick();
        // Attached after Start, so the cue of the start is not counted and any request recorded
        // here comes from the exit.
        QSignalSpy requests(w.Sounds, &SoundCues::requested);
        w.btnClose->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(requests.count(), 0);
    }

    void exitClosesTheWindow() {
        TfrmTarvik w(Config(), std::nullopt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.btnClose->click();
        QVERIFY(!w.isVisible());
    }

    // 重置 and 退出 end an exam under way: they ask first, No by default; without one they do
    // not ask.
    void endingAnExamAsksFirst_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("underWay");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question"); // "" for none
        QTest::addColumn<bool>("goesOn");      // the exam is under way after it
        QTest::newRow("reset, no") << "reset" << true << false << "确定要重置考试吗？" << true;
        QTest::newRow("reset, yes") << "reset" << true << true << "确定要重置考试吗？" << false;
        QTest::newRow("exit, no") << "exit" << true << false << "确定要退出考试吗？" << true;
        QTest::newRow("exit, yes") << "exit" << true << true << "确定要退出考试吗？" << false;
        QTest::newRow("reset, not started") << "reset" << false << false << "" << false;
    }
    void endingAnExamAsksFirst() {
        QFETCH(QString, button);
        QFETCH(bool, underWay);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(bool, goesOn);
        WriteConfig("[main]\nTarvik=600\nEnableSound=0\n[exam]\nExam=1\n");
        std::int64_t now = 1798966800000; // a whole second
        const tarvik::WallClock wall{[&now] { return now; }, [](std::int64_t) { return 0; }};
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read(), wall);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (underWay) {
            w.btnStartClick();
            now += 1010;
            w.Timer1Timer();
        }
        QCOMPARE(w.Session->ExamUnderWay(), underWay);
        QString asked;
        bool noByDefault = false;
        if (!question.isEmpty()) // a poll left waiting would answer a later test's box
            WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                      [&] {
                          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                          asked = box->text();
                          noByDefault = box->defaultButton() == box->button(QMessageBox::No);
                          box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                      });
        (button == "reset" ? w.btnReset : w.btnClose)->click();
        QCOMPARE(asked, question);
        QCOMPARE(noByDefault, !question.isEmpty());
        QCOMPARE(w.Session->ExamUnderWay(), goesOn);
        QCOMPARE(w.isVisible(), button == "reset" || goesOn);
        // An exam that the user ended is not resumed at the next start.
        QCOMPARE(tarvik::LoadProgress(tarvik::ProgressPath(Config())).progress.start.has_value(),
                 goesOn);
    }

    // Started again while an exam's rows are not all over: the board is the room's at once, in
    // full screen; a finished one leaves the window as it is.
    void aResumedExamTakesFullScreen_data() {
        QTest::addColumn<int>("startedAgo"); // seconds before the start again
        QTest::addColumn<bool>("full");
        QTest::newRow("under way") << 5 << true;
        QTest::newRow("over") << 700 << false;
    }
    void aResumedExamTakesFullScreen() {
        QFETCH(int, startedAgo);
        QFETCH(bool, full);
        WriteConfig("[main]\nTarvik=600\nEnableSound=0\n[exam]\nExam=1\n");
        const std::int64_t now = 1798966800000;
        tarvik::ExamProgress progress;
        progress.start = now / 1000 - startedAgo;
        progress.seen = now / 1000 - 1;
        tarvik::SaveProgress(tarvik::ProgressPath(Config()), progress);
        const tarvik::WallClock wall{[now] { return now; }, [](std::int64_t) { return 0; }};
        TfrmTarvik w(Config(), std::nullopt, nullptr, clock_.Read(), wall);
        QSignalSpy drawn(&w, &TfrmTarvik::Drawn);
        w.show();
        QVERIFY(drawn.wait(2000));
        QCOMPARE(w.IsFullScreen(), full);
        QCOMPARE(w.Session->ExamUnderWay(), full);
    }

    // The sound thread's handlers go through the same guard as the UI thread's; the box is
    // always the UI thread's.
    void escapedExceptionIsReportedAndTheProgramGoesOn_data() {
        QTest::addColumn<bool>("worker");
        QTest::newRow("on the UI thread") << false;
        QTest::newRow("on another thread") << true;
    }

    void escapedExceptionIsReportedAndTheProgramGoesOn() {
        QFETCH(bool, worker);
        TfrmTarvik w(Config(), std::nullopt);
        // Makes this window the owner of the error box, which the parent check below relies on.
        TarvikApplication::SetMainWindow(&w);
        BoxWatcher watcher;
        watcher.Arm();
        QThread thread;
        Thrower thrower;
        if (worker) {
            // Moved before the thread starts, so the events posted below are handled by that
            // thread's event loop and the exception is thrown there.
            thrower.moveToThread(&thread);
            thread.start();
        }
        // Posted rather than sent: the handler then runs from an event loop, under the
        // application's guard, and not inside a call from this test, where the exception would
        // come straight back. The event belongs to the queue from here on.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTRY_VERIFY(watcher.seen);
        QCOMPARE(watcher.thread, QCoreApplication::instance()->thread());
        // The exception's text had no full stop, and the box adds one.
        QCOMPARE(watcher.text, QStringLiteral("Not enough timers available."));
        QCOMPARE(watcher.title, TarvikApplication::Title());
        QCOMPARE(watcher.icon, QMessageBox::Critical);
        QCOMPARE(watcher.buttons, 1);
        QCOMPARE(watcher.buttonText, QStringLiteral("确定"));
        // Owned by the main window, so that the window system keeps it above that window.
        QCOMPARE(watcher.parent, static_cast<QWidget*>(&w));
        // Still alive: events are delivered as before.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
        QTRY_COMPARE(thrower.later.load(), 1);
        // A running QThread must not be destroyed, so its loop is ended and waited for before the
        // locals go. In the UI thread row it was never started, and wait returns at once.
        thread.quit();
        thread.wait();
    }

    void guardedHandlerKeepsATextThatEndsInAFullStop() {
        BoxWatcher watcher;
        watcher.Arm();
        // Guard runs the function on the spot and returns after the box is closed, so seen can be
        // checked without waiting. The text already ends in a full stop and must not get a second
        // one.
        TarvikApplication::Guard(
            [] { throw std::runtime_error("Unable to write to /x/config.ini."); });
        QVERIFY(watcher.seen);
        QCOMPARE(watcher.text, QStringLiteral("Unable to write to /x/config.ini."));
    }

    void titleFollowsTheExecutableName() {
        // This test program is tst_untTarvik: everything after the first letter in lower case.
        QCOMPARE(TarvikApplication::Title(), QStringLiteral("tst_unttarvik"));
    }
};

// The application object has to exist before any widget, and it outlives the test object because
// it is declared first. qExec returns the number of failed tests, so the exit code is 0 only if
// none failed.
int main(int argc, char** argv) {
    TarvikApplication app(argv);
    TestTarvik test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_untTarvik.moc"
