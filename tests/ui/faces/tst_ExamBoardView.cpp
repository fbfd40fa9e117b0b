// The exam board in full screen: one notice coming (an announcement, "已恢复") moves no other
// line and changes no line's size; a board that jumps at each announcement catches every eye in
// the room.
#include <QLabel>
#include <QTest>

#include "faces/ExamBoardView.h"

namespace {

tarvik::ExamBoard Writing() {
    tarvik::ExamBoard board;
    board.state = tarvik::ExamState::Writing;
    board.stateText = "考试进行中";
    board.clockText = "当前时间 10:23:45";
    board.dateText = "2027年1月4日 星期一";
    board.startText = "开考 09:00";
    board.heading = "数学  第3考场";
    board.rows = {{"标准", 0, 2175, false, "结束 11:00", "00:36:15"},
                  {"延时25%", 0, 4425, false, "结束 11:37:30", "01:13:45"}};
    return board;
}

// Each line's place and font size but the notices'.
QList<QPair<QRect, int>> Lines(const ExamBoardView& view) {
    QList<QPair<QRect, int>> lines;
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (label != view.lblNotices)
            lines << qMakePair(label->geometry(), label->font().pixelSize());
    return lines;
}

} // namespace

class tst_ExamBoardView : public QObject {
    Q_OBJECT
private slots:
    void oneNoticeMovesNoLine_data();
    void oneNoticeMovesNoLine();
};

void tst_ExamBoardView::oneNoticeMovesNoLine_data() {
    QTest::addColumn<QString>("announcement");
    QTest::addColumn<bool>("recovered");
    QTest::newRow("an announcement") << QStringLiteral("距离考试结束还有 15 分钟") << false;
    QTest::newRow("已恢复") << QString() << true;
}

void tst_ExamBoardView::oneNoticeMovesNoLine() {
    QFETCH(QString, announcement);
    QFETCH(bool, recovered);
    ExamBoardView view(nullptr);
    view.resize(1280, 1024);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const tarvik::ExamBoard plain = Writing();
    view.Show(plain, 0xFFFFFF, 0xFFFFFF);
    QCoreApplication::processEvents();
    const auto before = Lines(view);
    tarvik::ExamBoard noticed = plain;
    if (!announcement.isEmpty())
        noticed.announcements = {announcement.toStdString()};
    noticed.recovered = recovered;
    view.Show(noticed, 0xFFFFFF, 0xFFFFFF);
    QCoreApplication::processEvents();
    QVERIFY(view.lblNotices->isVisible());
    QCOMPARE(Lines(view), before);
    view.Show(plain, 0xFFFFFF, 0xFFFFFF);
    QCoreApplication::processEvents();
    QCOMPARE(Lines(view), before);
}

QTEST_MAIN(tst_ExamBoardView)
#include "tst_ExamBoardView.moc"
