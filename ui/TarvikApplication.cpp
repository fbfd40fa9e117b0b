#include "TarvikApplication.h"

#include <QFileInfo>
#include <QMessageBox>

#include "ErrorReport.h"

TarvikApplication::TarvikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Tarvik"));
    setOrganizationName(QStringLiteral("Brakmoor"));
    setApplicationVersion(QStringLiteral(TARVIK_VERSION));
    // Ties the windows to the desktop entry installed with the program.
    setDesktopFileName(QStringLiteral("com.brakmoor.Tarvik"));
}

QString TarvikApplication::Title() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QString::fromStdString(tarvik::ApplicationTitle(name.toStdString()));
}

void TarvikApplication::ShowException(const QString& message) {
    const QString text = QString::fromStdString(tarvik::ErrorBoxText(message.toStdString()));
    QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool TarvikApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
