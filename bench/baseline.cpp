// The benchmark's yardstick: the least a Qt Widgets count-down display can be. A 425 x 185
// window titled "Baseline" with one bold 72-point label, repainted with a new time every second.
// With --captions, also a line of Chinese captions in the font's regular face, as Tarvik's button
// bar has: what a second face of a CJK font costs on its own. With --fullscreen, the label fills
// the screen in 120 points, as Tarvik's full-screen view does.

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("00:02:00"));
    label.setWindowTitle(QStringLiteral("Baseline"));
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setBold(true);
    font.setPointSize(72);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    label.resize(425, 185);
    const QByteArray option = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (option == "--fullscreen") {
        font.setPointSize(120);
        label.setFont(font);
    }
    if (option == "--captions") {
        auto* captions = new QLabel(QString::fromUtf8("关于  设置  开始  重置  退出"), &label);
        QFont regular = font;
        regular.setBold(false);
        regular.setPointSize(9);
        captions->setFont(regular);
        captions->move(110, 160);
    }
    int left = 120;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        --left;
        label.setText(
            QString::asprintf("%.2d:%.2d:%.2d", left / 3600, left % 3600 / 60, left % 60));
    });
    timer.start(1000);
    if (option == "--fullscreen")
        label.showFullScreen();
    else
        label.show();
    return app.exec();
}
