// Tarvik: a count-down timer that stays on top.

#include <QDir>
#include <QString>
#include <QTimer>

#include <variant>

#include "CommandLine.h"
#include "ConfigLocation.h"
#include "EntryPolicy.h"
#include "TarvikApplication.h"
#include "forms/untTarvik.h"

int main(int argc, char* argv[]) {
    // Read before anything starts: the help and a refused option open no window. The toolkit
    // sees none of the arguments.
    const auto commandLine = tarvik::ReadCommandLine(entry::Arguments(argc, argv));
    if (const auto* said = std::get_if<tarvik::CommandLineExit>(&commandLine))
        return entry::Say(*said, argv);
    entry::BeforeToolkit();
    TarvikApplication app(argv);
    entry::AfterToolkit();
    // In the platform's own spelling, so that a message naming the file shows one kind of
    // separator.
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const auto& start = std::get<tarvik::CommandLineStart>(commandLine);
    tarvik::ConfigFiles configFiles = tarvik::ChooseConfigFiles(
        tarvik::FindConfigPlaces(std::filesystem::path(folder.toStdU16String())));
    // The exam's progress and record stay beside config.ini, whatever file the settings come
    // from.
    if (!configFiles.own.empty())
        TarvikApplication::SetConfigFolder(configFiles.own.parent_path());
    // --exam: its file read instead of config.ini, or, when it cannot be read, config.ini's
    // settings and a box that says so.
    QString examRefused;
    if (const auto exam = start.options.find("--exam"); exam != start.options.end()) {
        tarvik::ExamFileStart taken =
            tarvik::WithExamFile(std::move(configFiles), entry::ArgumentPath(exam->second));
        configFiles = std::move(taken.files);
        examRefused = QString::fromStdString(taken.refused);
    }
    // The main window makes the settings dialog once it is on screen.
    TfrmTarvik window(configFiles, start.firstArgument);
    frmTarvik = &window;
    TarvikApplication::SetMainWindow(frmTarvik);
    if (!examRefused.isEmpty())
        QObject::connect(&window, &TfrmTarvik::Drawn, &window, [examRefused] {
            // After the first paint's other work, in sight: the box waits in a loop of its own.
            QTimer::singleShot(0, [examRefused] { TarvikApplication::ShowException(examRefused); });
        });
    frmTarvik->show();
    return app.exec();
}
