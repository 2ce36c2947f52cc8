// The one main of every benchmark program: a Qt application (widgets draw offscreen unless a
// platform is chosen; the GL benchmarks use the display when there is one), then Google
// Benchmark's own flags. BENCH_ONE_THREAD=1 limits Qt's thread pool to one thread, for
// comparing a parallel path with its serial run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QThreadPool>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet("BENCH_ONE_THREAD"))
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
