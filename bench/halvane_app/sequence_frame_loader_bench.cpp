// The frame loader over loopback: 200 frames of 120,000 calibrated points, against a serial
// decode of the same files; the longest stall of the UI thread during the run; and the CPU
// rotation of one frame.
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/utils/lidar_points_rotation.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"

#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_binary/half_float_utils.h"
#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "testing/gzip_data.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <QCoroTask>

#include <cmath>
#include <ctime>
#include <random>

namespace {

constexpr int kBenchFrames = 200;
constexpr int kBenchPoints = 120000;

std::vector<std::uint16_t> benchHalfPoints(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-80.0f, 80.0f);
    std::vector<std::uint16_t> values(kBenchPoints * 3);
    for (auto &value : values)
        value = kestrum::binary::HalfFloatUtils::toHalfFloat(coordinate(random));
    return values;
}

QByteArray benchPointFile(int frame)
{
    nlohmann::ordered_json metadata = nlohmann::ordered_json::parse(
        R"({"device_position":{"x":1.0,"y":2.0,"z":0.5},
            "device_heading":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"images":[]})");
    metadata["timestamp"] = 1700000000000LL + frame * 100;
    metadata["_total_points"] = kBenchPoints;
    const QByteArray text = QByteArray::fromStdString(metadata.dump());
    QByteArray bytes;
    bytes.append(char(1));
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(text.size()), length);
    bytes.append(length, 4);
    bytes.append(text);
    const auto points = benchHalfPoints(static_cast<unsigned>(frame));
    bytes.append(reinterpret_cast<const char *>(points.data()),
                 static_cast<qsizetype>(points.size() * 2));
    return testing_support::gzip(bytes, 1);
}

QByteArray benchGunzip(const QByteArray &packed)
{
    z_stream stream{};
    inflateInit2(&stream, 16 + MAX_WBITS);
    QByteArray out;
    char buffer[1 << 16];
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            break;
        out.append(buffer, static_cast<qsizetype>(sizeof(buffer) - stream.avail_out));
    }
    inflateEnd(&stream);
    return out;
}

const std::vector<QByteArray> &benchFiles()
{
    static const std::vector<QByteArray> files = [] {
        std::vector<QByteArray> made;
        for (int i = 0; i < kBenchFrames; ++i)
            made.push_back(benchPointFile(i));
        return made;
    }();
    return files;
}

std::shared_ptr<const kestrum::api::LidarCalibrationData> benchCalibration()
{
    auto calibration = std::make_shared<kestrum::api::LidarCalibrationData>();
    calibration->qz = std::sin(0.1);
    calibration->qw = std::cos(0.1);
    return calibration;
}

std::shared_ptr<const halvane::sequences::SequenceDetail> benchSequence(const QString &base)
{
    using halvane::sequences::Frame;
    std::vector<Frame> frames;
    for (int i = 0; i < kBenchFrames; ++i) {
        Frame::Fields fields;
        fields.index = i;
        fields.frameKey = {QStringLiteral("frame-%1").arg(i), i};
        fields.assetUrl = base + QStringLiteral("/seq/frame-%1.klp.gz").arg(i);
        fields.calibrationData = benchCalibration();
        frames.emplace_back(std::move(fields), Eigen::Vector3d(i, 0, 0),
                            Eigen::Quaterniond::Identity());
    }
    halvane::sequences::SequenceDetail::Fields fields;
    fields.allFrames = std::make_shared<const std::vector<Frame>>(frames);
    fields.frames = frames;
    return std::make_shared<const halvane::sequences::SequenceDetail>(std::move(fields));
}

// Decodes and turns every file one after the other on this thread.
void BM_SerialDecodeAndRotate(benchmark::State &state)
{
    const auto &files = benchFiles();
    const auto calibration = benchCalibration();
    const Eigen::Quaternionf rotation(static_cast<float>(calibration->qw), 0, 0,
                                      static_cast<float>(calibration->qz));
    for (auto _ : state) {
        for (int i = 0; i < kBenchFrames; ++i) {
            const auto bin = kestrum::binary::KestrumBinary::fromBytes(
                benchGunzip(files[i]), kestrum::binary::KestrumBinaryExtension::klp,
                kestrum::binary::KestrumBinaryType::float16LikeArray);
            auto task = kestrum::common::lidar_data_serializer::fromKlp(*bin, calibration.get(), i);
            const auto data = testing_support::runTask(std::move(task));
            auto values = data.points->as<std::uint16_t>();
            const auto turned = halvane::sequences::rotatedPointsFromHalfFloats(values, rotation);
            halvane::sequences::writeHalfFloatPoints(turned, values);
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.counters["frames"] = kBenchFrames;
}
BENCHMARK(BM_SerialDecodeAndRotate)->Unit(benchmark::kMillisecond)->Iterations(1);

// The UI thread's own CPU time in milliseconds.
double benchThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The whole loader over loopback; the counter "longest_stall_ms" is the longest gap between
// two turns of the UI thread's event loop during the run, "longest_turn_cpu_ms" the most CPU
// time the UI thread spent in one turn (on a busy machine a gap also holds time the thread
// waited for a core).
void BM_LoopbackFrameLoader(benchmark::State &state)
{
    const auto &files = benchFiles();
    testing_support::HttpTestServer server;
    server.setHandler([&files](const testing_support::HttpRequest &request) {
        const QByteArray name = request.path.mid(request.path.lastIndexOf('-') + 1);
        const int frame = name.left(name.indexOf('.')).toInt();
        auto response =
            testing_support::HttpResponse::text(200, files[frame], "application/octet-stream");
        response.withHeader("Content-Encoding", "gzip");
        return response;
    });
    const auto sequence = benchSequence(server.baseUrl());
    double longestStallMs = 0;
    double longestTurnCpuMs = 0;
    for (auto _ : state) {
        halvane::sequences::SequenceViewerPerformanceLogger logger(false);
        QElapsedTimer wall;
        wall.start();
        halvane::sequences::LidarSequenceDataLoaderCubit::Options options;
        options.print = [](const QString &) {};
        halvane::sequences::LidarSequenceDataLoaderCubit loader(sequence, logger, options);
        QElapsedTimer tick;
        tick.start();
        qint64 longest = 0;
        double longestCpu = 0;
        double cpuMark = benchThreadCpuMs();
        while (loader.isLoading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, tick.restart());
            const double cpu = benchThreadCpuMs();
            longestCpu = std::max(longestCpu, cpu - cpuMark);
            cpuMark = cpu;
        }
        state.SetIterationTime(static_cast<double>(wall.elapsed()) / 1000.0);
        longestStallMs = static_cast<double>(longest);
        longestTurnCpuMs = longestCpu;
        if (loader.state().failedFrameCount() != 0)
            state.SkipWithError("frames failed");
    }
    state.counters["longest_stall_ms"] = longestStallMs;
    state.counters["longest_turn_cpu_ms"] = longestTurnCpuMs;
    state.counters["frames"] = kBenchFrames;
}
BENCHMARK(BM_LoopbackFrameLoader)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The CPU rotation of one frame: half floats to turned floats and back.
void BM_RotateOneFrame(benchmark::State &state)
{
    auto values = benchHalfPoints(7);
    const Eigen::Quaternionf rotation(std::cos(0.1f), 0, 0, std::sin(0.1f));
    for (auto _ : state) {
        const auto turned = halvane::sequences::rotatedPointsFromHalfFloats(values, rotation);
        halvane::sequences::writeHalfFloatPoints(turned, values);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kBenchPoints);
}
BENCHMARK(BM_RotateOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
