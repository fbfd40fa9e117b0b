// Tarvik: a count-down timer that stays on top.

#include <QDir>
#include <QString>
#include <QTimer>

#include <system_error>
#include <variant>

#include "CommandLine.h"
#include "ConfigLocation.h"
#include "EntryPolicy.h"
#include "TarvikApplication.h"
#include "forms/untTarvik.h"

namespace {

// --exam's file, when the command line names one, read at start instead of config.ini; when it
// cannot be read, config.ini's settings, and the text of the box that says so.
QString TakeExamFile(const tarvik::CommandLineStart& start, tarvik::ConfigFiles& files) {
    const auto exam = start.options.find("--exam");
    if (exam == start.options.end())
        return {};
    // Named in full, in the box too, wherever Tarvik was started from.
    std::filesystem::path file = entry::ArgumentPath(exam->second);
    std::error_code ec;
    if (const std::filesystem::path full = std::filesystem::absolute(file, ec); !ec)
        file = full.lexically_normal();
    tarvik::ExamFileStart taken = tarvik::WithExamFile(std::move(files), file);
    files = std::move(taken.files);
    return QString::fromStdString(taken.refused);
}

} // namespace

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
    const QString examRefused = TakeExamFile(start, configFiles);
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
