#include "TarvikApplication.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "ErrorReport.h"
#include "widgets/Looks.h"

namespace {

// The toolkit keeps the address of the count and reads the list again later (for the session
// manager and the arguments), so both outlive the application object.
int toolkitArgc = 1;
char* toolkitArgv[] = {nullptr, nullptr};

char** ProgramNameOnly(char** argv) {
    toolkitArgv[0] = argv[0];
    return toolkitArgv;
}

QPointer<QWidget> mainWindow;
std::filesystem::path configFolder;

// The sound stack speaks from its own threads, and says the same each time its server fails, or
// is still gone when it tries again: each such message is said once.
std::atomic<QtMessageHandler> toolkitHandler = nullptr;
QMutex saidLock;
QSet<QString> said;
constexpr qsizetype kMostMessages = 64;

void SayOnceOffTheUiThread(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        const QMutexLocker locker(&saidLock);
        if (said.contains(message) || said.size() >= kMostMessages)
            return;
        said.insert(message);
    }
    // Another thread may speak before the handler before this one is known.
    if (const QtMessageHandler handler = toolkitHandler.load())
        handler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

TarvikApplication::TarvikApplication(char** argv)
    : QApplication(toolkitArgc, ProgramNameOnly(argv)) {
    setApplicationName(QStringLiteral("Tarvik"));
    setOrganizationName(QStringLiteral("Brakmoor"));
    setApplicationVersion(QStringLiteral(TARVIK_VERSION));
    // Ties the windows to the desktop entry installed with the program.
    setDesktopFileName(QStringLiteral("com.brakmoor.Tarvik"));
    LoadToolkitTranslation();
    looks::RegisterCarriedFonts();
    SayRepeatsOnce();
}

void TarvikApplication::SayRepeatsOnce() {
    static std::once_flag installed;
    std::call_once(installed,
                   [] { toolkitHandler = qInstallMessageHandler(SayOnceOffTheUiThread); });
}

void TarvikApplication::LoadToolkitTranslation() {
    // Built into the executable, so that no installed copy or bundle needs a file beside it; kept
    // uncompressed there, so that the translator reads it in place instead of copying it.
    static QTranslator toolkit;
    if (toolkit.load(QStringLiteral(":/i18n/qtbase_zh_CN.qm")))
        installTranslator(&toolkit);
}

void TarvikApplication::SetMainWindow(QWidget* window) {
    mainWindow = window;
}

QWidget* TarvikApplication::MainWindow() {
    return mainWindow;
}

void TarvikApplication::SetConfigFolder(const std::filesystem::path& folder) {
    configFolder = folder;
}

std::filesystem::path TarvikApplication::ConfigFolder() {
    return configFolder;
}

QString TarvikApplication::Title() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QString::fromStdString(tarvik::ApplicationTitle(name.toStdString()));
}

void TarvikApplication::ShowException(const QString& message) {
    // Windows belong to the UI thread: a box made on another one would break the toolkit.
    QCoreApplication* app = instance();
    if (!app) {
        std::fprintf(stderr, "Tarvik: %s\n", qPrintable(message));
        return;
    }
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [message] { ShowException(message); }, Qt::QueuedConnection);
        return;
    }
    const QString text = QString::fromStdString(tarvik::ErrorBoxText(message.toStdString()));
    QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok, MainWindow());
    box.exec();
}

bool TarvikApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
