// Time from process start to the first painted main window, on the offscreen platform, in a
// fresh copy of the program folder (a first run) and again with its settings in place.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

bool copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

void runProgram(benchmark::State& state, const QString& folder)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUESSALY_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.start(folder + QStringLiteral("/quessaly"), {});
    if (!program.waitForFinished(60000) || program.exitCode() != 0)
        state.SkipWithError("the program did not start and close cleanly");
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    const bool firstRun = state.range(0) == 1;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("program"));
    if (!copyFolder(QStringLiteral(QUESSALY_PROGRAM_DIR), folder)) {
        state.SkipWithError("cannot copy the program folder");
        return;
    }
    for (auto _ : state) {
        if (firstRun) {
            state.PauseTiming();
            QDir(folder + QStringLiteral("/Data")).removeRecursively();
            state.ResumeTiming();
        }
        runProgram(state, folder);
    }
}
BENCHMARK(BM_StartToFirstPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
