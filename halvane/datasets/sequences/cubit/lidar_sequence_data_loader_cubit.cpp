#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"

#include "halvane/datasets/sequences/utils/lidar_points_rotation.h"
#include "halvane/datasets/sequences/utils/sequence_camera_images.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"

#include "kestrum_binary/kestrum_binary_error.h"
#include "kestrum_binary/kestrum_binary_extension.h"
#include "kestrum_binary/half_float_utils.h"
#include "kestrum_api/models/camera_calibration_data.h"
#include "kestrum_common/camera/lidar_calibration.h"
#include "kestrum_common/segmentation/frame_batch_fetch.h"
#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "platform/console/url_scrub.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDateTime>
#include <QtConcurrent>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace halvane::sequences {

using kestrum::common::FrameFileBatchError;
using kestrum::common::FrameFileRecord;
using kestrum::common::LidarFrame;
using kestrum::common::LidarFrameKey;
using kestrum::common::LidarSequence;

struct LidarSequenceDataLoaderCubit::LoadRun
{
    int id = 0;
    int total = 0;
    int addressCount = 0;
    int delivered = 0;
    int started = 0;
    int loaded = 0;
    int networkErrors = 0;
    qint64 startMs = 0;
    bool ended = false;
    std::vector<LidarFrameKey> keys;
    QPointer<kestrum::common::FrameBatchFetch> fetch;
};

namespace {

// The sensor poses of every frame of the sequence that has one.
LidarSequence::SensorDataByIndex sequenceLoaderSensorData(const SequenceDetail &detail)
{
    LidarSequence::SensorDataByIndex sensors;
    for (const Frame &frame : detail.allFrames()) {
        if (frame.sensor())
            sensors[frame.index()] = {frame.frameKey(), *frame.sensor()};
    }
    return sensors;
}

std::optional<kestrum::api::JsonObject> sequenceLoaderCameraCalibrations(const Frame &frame)
{
    const auto &calibrations = frame.fields().cameraCalibrationData;
    if (!calibrations)
        return std::nullopt;
    kestrum::api::Json json = kestrum::api::Json::object();
    for (const auto &[name, calibration] : *calibrations) {
        if (calibration)
            json[name.toStdString()] = calibration->toJson();
    }
    return kestrum::api::JsonObject(std::move(json));
}

// A frame file's error as it may be logged: the address appears by its path only.
QString sequenceLoaderErrorText(const FrameFileBatchError &error)
{
    QString text = kestrum::telemetry::describeError(error.error);
    const QString safe = platform::loggableUrl(error.uri);
    text.replace(error.uri.toString(), safe);
    text.replace(QString::fromUtf8(error.uri.toEncoded()), safe);
    return text;
}

// Point files end in ".klp" or ".klp.gz", also behind a proxy's "url" parameter.
bool isPointFileAddress(const QUrl &address)
{
    try {
        return kestrum::binary::extensionFromUri(address) ==
               kestrum::binary::KestrumBinaryExtension::klp;
    } catch (const kestrum::binary::KestrumBinaryError &) {
        return false;
    }
}

QString sequenceLoaderPointSamples(const kestrum::binary::TypedArray &points)
{
    const auto values = points.as<std::uint16_t>();
    QStringList samples;
    for (std::size_t i = 0; i + 2 < values.size() && samples.size() < 3; i += 3) {
        const auto x = kestrum::binary::HalfFloatUtils::fromHalfFloat(values[i]);
        const auto y = kestrum::binary::HalfFloatUtils::fromHalfFloat(values[i + 1]);
        const auto z = kestrum::binary::HalfFloatUtils::fromHalfFloat(values[i + 2]);
        if (x && y && z)
            samples.append(QStringLiteral("[%1, %2, %3]").arg(*x).arg(*y).arg(*z));
    }
    return QStringLiteral("[") + samples.join(QStringLiteral(", ")) + QStringLiteral("]");
}

} // namespace

LidarSequenceDataLoaderCubit::LidarSequenceDataLoaderCubit(
    std::shared_ptr<const SequenceDetail> sequenceDetail,
    SequenceViewerPerformanceLogger &perfLogger, Options options, QObject *parent)
    : EmitIfActiveCubit(LidarSequenceDataLoaderState{}, parent), m_perfLogger(perfLogger),
      m_options(std::move(options))
{
    const SequenceDetail &detail = *sequenceDetail;
    const auto &inView = detail.frames();
    std::vector<std::size_t> positions;
    const auto firstRunId = m_nextRunId;
    const auto markPending = [this, firstRunId](const Frame &frame) {
        m_statuses.set(frame.frameKey(), FrameLoadStatus::pending);
        m_entryRun[frame.frameKey()] = firstRunId;
    };
    if (m_options.syntheticFrameCount > 0) {
        for (const Frame &frame : inView)
            markPending(frame);
        std::optional<std::size_t> source;
        if (!m_options.framesToLoadFirst.empty())
            source = positionInViewOf(detail, m_options.framesToLoadFirst.front());
        else if (!inView.empty())
            source = 0;
        if (source)
            positions.push_back(*source);
        print(QStringLiteral("[LidarSequenceDataLoader] synth_frames=%1 — downloading only frame "
                             "%2, synthesizing the rest")
                  .arg(m_options.syntheticFrameCount)
                  .arg(source ? QString::number(inView[*source].index()) : QStringLiteral("null")));
    } else {
        for (std::size_t i = 0; i < inView.size(); ++i) {
            const Frame &frame = inView[i];
            const bool first =
                m_options.framesToLoadFirst.empty() ||
                std::find(m_options.framesToLoadFirst.begin(), m_options.framesToLoadFirst.end(),
                          frame.frameKey()) != m_options.framesToLoadFirst.end();
            if (!first)
                continue;
            markPending(frame);
            if (!m_options.framesToLoadFirst.empty())
                positions.push_back(i);
        }
    }
    LidarSequenceDataLoaderState initial;
    initial.lidarSequenceData =
        LidarSequence({}, detail.indicesRangeInSequence(), sequenceLoaderSensorData(detail),
                      m_options.frameLoadSpec);
    initial.sequenceDetail = std::move(sequenceDetail);
    initial.frameLoadStatuses = m_statuses;
    emit(std::move(initial));
    startRun(positions);
}

LidarSequenceDataLoaderCubit::~LidarSequenceDataLoaderCubit()
{
    close();
}

std::optional<std::size_t>
LidarSequenceDataLoaderCubit::positionInViewOf(const SequenceDetail &detail,
                                               const LidarFrameKey &key)
{
    const auto &inView = detail.frames();
    for (std::size_t i = 0; i < inView.size(); ++i) {
        if (inView[i].frameKey() == key)
            return i;
    }
    return std::nullopt;
}

const Frame *LidarSequenceDataLoaderCubit::frameInView(const LidarFrameKey &key) const
{
    const auto position = positionInViewOf(*state().sequenceDetail, key);
    return position ? &state().sequenceDetail->frames()[*position] : nullptr;
}

void LidarSequenceDataLoaderCubit::print(const QString &text) const
{
    if (m_options.print)
        m_options.print(text);
    else
        kestrum::core::productionPrint(text);
}

void LidarSequenceDataLoaderCubit::debugPrint(const QString &text) const
{
    if (m_options.debugRotation)
        print(text);
}

bool LidarSequenceDataLoaderCubit::isLoading() const
{
    return m_run && !m_run->ended;
}

bool LidarSequenceDataLoaderCubit::ownsEntry(const std::shared_ptr<LoadRun> &run,
                                             const LidarFrameKey &key) const
{
    const auto owner = m_entryRun.find(key);
    return !run->ended && !isClosed() && owner != m_entryRun.end() && owner->second == run->id;
}

void LidarSequenceDataLoaderCubit::publish(std::optional<LidarSequence> sequence,
                                           std::optional<double> progress,
                                           std::optional<int> networkErrorCount)
{
    // Built field by field, every field of the state set here (a field added to the state must
    // be added here): copying the current state first would copy its frame list only to
    // replace it.
    const LidarSequenceDataLoaderState &current = state();
    LidarSequenceDataLoaderState next;
    next.sequenceDetail = current.sequenceDetail;
    next.lidarSequenceData = sequence ? std::move(*sequence) : current.lidarSequenceData;
    next.frameLoadStatuses = m_statuses;
    next.progress = progress.value_or(current.progress);
    next.networkErrorCount = networkErrorCount.value_or(current.networkErrorCount);
    emitIfNotClosed(std::move(next));
}

void LidarSequenceDataLoaderCubit::startRun(const std::vector<std::size_t> &positions)
{
    if (m_run && !m_run->ended) {
        if (m_run->fetch)
            m_run->fetch->cancel();
        endRun(m_run, false);
    }
    debugPrint(QStringLiteral("[debugRotation] converter=HalfFloatConverterWithRotation"));

    auto run = std::make_shared<LoadRun>();
    run->id = m_nextRunId++;
    m_run = run;
    run->startMs = QDateTime::currentMSecsSinceEpoch();
    m_perfLogger.logStart(QStringLiteral("_loadLidarSequenceData"));

    const auto &inView = state().sequenceDetail->frames();
    run->total =
        positions.empty() ? static_cast<int>(inView.size()) : static_cast<int>(positions.size());
    kestrum::common::FrameAddressMap addresses;
    const auto addFrame = [&](const Frame &frame) {
        addresses.emplace_back(frame.frameKey(), QUrl(frame.fields().assetUrl));
        run->keys.push_back(frame.frameKey());
        // The run answers for the frames it was given, whoever asked for them before.
        if (m_statuses.value(frame.frameKey()))
            m_entryRun[frame.frameKey()] = run->id;
    };
    if (positions.empty()) {
        for (const Frame &frame : inView)
            addFrame(frame);
    } else {
        for (const std::size_t position : positions) {
            if (position < inView.size())
                addFrame(inView[position]);
        }
    }
    if (addresses.empty()) {
        run->ended = true;
        m_perfLogger.logEnd(QStringLiteral("_loadLidarSequenceData"), QStringLiteral("no URIs"));
        return;
    }

    m_perfLogger.logStart(QStringLiteral("networkBatchDownload"));
    if (!isPointFileAddress(addresses.front().second)) {
        m_perfLogger.logEnd(QStringLiteral("networkBatchDownload"),
                            QStringLiteral("legacy JSON format — unsupported"));
        for (const auto &[key, status] : m_statuses.entries())
            m_statuses.set(key, FrameLoadStatus::error);
        endRun(run, true);
        return;
    }

    QSet<QUrl> distinct;
    for (const auto &entry : addresses)
        distinct.insert(entry.second);
    run->addressCount = static_cast<int>(distinct.size());

    kestrum::common::FrameFileBatchOptions batch;
    batch.type = kestrum::binary::KestrumBinaryType::float16LikeArray;
    batch.byteCache = m_options.byteCache;
    batch.cacheScope = m_options.cacheScope;
    if (!m_options.assetVersionsByPath.isEmpty()) {
        batch.cacheKey = [versions = m_options.assetVersionsByPath](const QUrl &address) {
            return versions.value(address.path());
        };
    }
    batch.poolSizeForHttp1 = 4;
    batch.poolSizeForHttp2 = 6;
    batch.client = m_options.client;
    batch.probe = m_options.probe;

    QPointer<LidarSequenceDataLoaderCubit> self(this);
    run->fetch = new kestrum::common::FrameBatchFetch(
        addresses, std::move(batch),
        [self, run](const FrameFileRecord &record, const std::vector<LidarFrameKey> &keys,
                    std::function<void()> finished) {
            if (self)
                self->onRecord(run, record, keys, std::move(finished));
        },
        [self, run](const FrameFileBatchError &error, const std::vector<LidarFrameKey> &) {
            if (self)
                self->onDownloadError(run, error);
        },
        [self, run] {
            if (self)
                self->endRun(run, true);
        },
        this);
}

void LidarSequenceDataLoaderCubit::countDelivery(const std::shared_ptr<LoadRun> &run)
{
    if (++run->delivered == run->addressCount)
        m_perfLogger.logEnd(QStringLiteral("networkBatchDownload"),
                            QStringLiteral("%1 frames").arg(run->total));
}

void LidarSequenceDataLoaderCubit::onRecord(const std::shared_ptr<LoadRun> &run,
                                            const FrameFileRecord &record,
                                            const std::vector<LidarFrameKey> &keys,
                                            std::function<void()> finished)
{
    countDelivery(run);
    [](QPointer<LidarSequenceDataLoaderCubit> self, std::shared_ptr<LoadRun> run,
       FrameFileRecord record, std::vector<LidarFrameKey> keys,
       std::function<void()> finished) -> QCoro::Task<void> {
        // Frames sharing one file each get their own points, so each is turned once.
        for (std::size_t i = 0; i < keys.size() && self; ++i) {
            QCoro::Task<void> loading = self->loadFrame(run, record, keys[i], i > 0);
            co_await std::move(loading);
        }
        finished();
    }(QPointer<LidarSequenceDataLoaderCubit>(this), run, record, keys, std::move(finished));
}

void LidarSequenceDataLoaderCubit::onDownloadError(const std::shared_ptr<LoadRun> &run,
                                                   const FrameFileBatchError &error)
{
    countDelivery(run);
    const QString text = sequenceLoaderErrorText(error);
    try {
        std::rethrow_exception(error.error);
    } catch (const kestrum::binary::KestrumBinaryHttpError &httpError) {
        if (httpError.statusCode() != 404)
            kestrum::telemetry::debugPrintAndCaptureException(text, error.stackTrace);
        return;
    } catch (...) {
    }
    ++run->networkErrors;
    kestrum::telemetry::debugPrintAndCaptureException(text, error.stackTrace);
}

void LidarSequenceDataLoaderCubit::endRun(const std::shared_ptr<LoadRun> &run, bool published)
{
    if (run->ended)
        return;
    for (const LidarFrameKey &key : run->keys) {
        if (ownsEntry(run, key) && m_statuses.value(key) == FrameLoadStatus::pending)
            m_statuses.set(key, FrameLoadStatus::error);
    }
    // Frames of a synthetic run that were neither downloaded nor made stay unresolved
    // otherwise.
    for (const auto &[key, owner] : m_entryRun) {
        if (owner == run->id && m_statuses.value(key) == FrameLoadStatus::pending)
            m_statuses.set(key, FrameLoadStatus::error);
    }
    run->ended = true;
    if (run->fetch)
        run->fetch->deleteLater();
    if (!published || isClosed())
        return;
    publish(std::nullopt, 1.0, run->networkErrors);
    const auto frameCount = static_cast<int>(state().lidarSequenceData.frames().size());
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - run->startMs;
    m_perfLogger.logDataLoadingSummary(frameCount, elapsed);
    m_perfLogger.logEnd(QStringLiteral("_loadLidarSequenceData"),
                        QStringLiteral("%1 frames loaded").arg(frameCount));
}

void LidarSequenceDataLoaderCubit::retryFailedFrames()
{
    if (isClosed() || !state().hasFailedFrames())
        return;
    if (m_run && !m_run->ended) {
        if (m_run->fetch)
            m_run->fetch->cancel();
        endRun(m_run, false);
    }
    std::vector<std::size_t> positions;
    for (const auto &[key, status] : m_statuses.entries()) {
        if (status != FrameLoadStatus::error)
            continue;
        m_statuses.set(key, FrameLoadStatus::pending);
        if (const auto position = positionInViewOf(*state().sequenceDetail, key))
            positions.push_back(*position);
    }
    // The retried frames count from nothing again.
    publish(std::nullopt, 0.0, 0);
    startRun(positions);
}

void LidarSequenceDataLoaderCubit::onClose()
{
    if (m_run && !m_run->ended) {
        if (m_run->fetch)
            m_run->fetch->cancel();
        endRun(m_run, false);
    }
    EmitIfActiveCubit::onClose();
}

QCoro::Task<void> LidarSequenceDataLoaderCubit::loadFrame(std::shared_ptr<LoadRun> run,
                                                          FrameFileRecord record, LidarFrameKey key,
                                                          bool copyPoints)
{
    QPointer<LidarSequenceDataLoaderCubit> self(this);
    const int s = ++run->started;
    const QString totalStep = QStringLiteral("frame_%1_of_%2_total").arg(s).arg(run->total);
    m_perfLogger.logStart(totalStep);
    const Frame *found = frameInView(key);
    if (found == nullptr) {
        kestrum::telemetry::debugPrintException(QStringLiteral("Frame not found for URI: ") +
                                                platform::loggableUrl(record.uri));
        co_return;
    }
    // The detail outlives the loader's runs; keep the frame by value across the waits.
    const Frame frame = *found;
    const auto &calibration = frame.fields().calibrationData;
    try {
        const QString deserializeStep = QStringLiteral("frame_%1_deserialize").arg(s);
        m_perfLogger.logStart(deserializeStep);
        QCoro::Task<kestrum::common::LidarData> reading =
            kestrum::common::lidar_data_serializer::fromKlp(*record.bin, calibration.get(),
                                                            frame.index());
        kestrum::common::LidarData data = co_await std::move(reading);
        if (!self || run->ended)
            co_return;
        if (!data.points)
            throw std::runtime_error("The point file has no points");
        const qint64 pointCount = data.points->length() / 3;
        m_perfLogger.logEnd(deserializeStep, QStringLiteral("%1 points").arg(pointCount));
        if (copyPoints) {
            auto copy =
                kestrum::binary::TypedArray::create(data.points->type(), data.points->length());
            std::memcpy(copy->data(), data.points->data(),
                        static_cast<std::size_t>(data.points->byteLength()));
            data.points = std::move(copy);
        }

        if (calibration) {
            const auto &c = *calibration;
            const double norm = std::sqrt(c.qx * c.qx + c.qy * c.qy + c.qz * c.qz + c.qw * c.qw);
            // A rotation that cannot be normalised would turn every point into NaN.
            if (!std::isfinite(norm) || norm == 0.0)
                throw std::invalid_argument("The frame's calibration rotation is not a rotation");
            const Eigen::Quaternionf rotation = kestrum::common::calibrationQuaternion(c);
            debugPrint(QStringLiteral("[debugRotation] frame=%1 key=%2 rawQuat=(qx=%3, qy=%4, "
                                      "qz=%5, qw=%6) normalizedQuat=(x=%7, y=%8, z=%9, w=%10) "
                                      "isIdentity=%11")
                           .arg(frame.index())
                           .arg(key.key)
                           .arg(c.qx)
                           .arg(c.qy)
                           .arg(c.qz)
                           .arg(c.qw)
                           .arg(rotation.x())
                           .arg(rotation.y())
                           .arg(rotation.z())
                           .arg(rotation.w())
                           .arg(kestrum::common::isIdentity(c) ? QStringLiteral("true")
                                                               : QStringLiteral("false")));
            const bool identity = rotation.x() == 0.0f && rotation.y() == 0.0f &&
                                  rotation.z() == 0.0f && rotation.w() == 1.0f;
            if (!identity) {
                auto points = data.points;
                const QString rotateStep = QStringLiteral("frame_%1_gpuConvertAndRotate").arg(s);
                m_perfLogger.logStart(rotateStep);
                // Temporaries with destructors stay out of co_await expressions: this compiler
                // destroys them twice.
                QFuture<std::vector<float>> rotating = QtConcurrent::run([points, rotation] {
                    return rotatedPointsFromHalfFloats(points->as<std::uint16_t>(), rotation);
                });
                std::vector<float> rotated = co_await rotating;
                if (!self || run->ended)
                    co_return;
                m_perfLogger.logEnd(rotateStep, QStringLiteral("%1 points").arg(pointCount));
                const QString halfFloatStep = QStringLiteral("frame_%1_toHalfFloat").arg(s);
                m_perfLogger.logStart(halfFloatStep);
                QFuture<void> writing = QtConcurrent::run([points, values = std::move(rotated)] {
                    writeHalfFloatPoints(values, points->as<std::uint16_t>());
                });
                co_await writing;
                if (!self || run->ended)
                    co_return;
                m_perfLogger.logEnd(halfFloatStep, QStringLiteral("%1 points").arg(pointCount));
                debugPrint(QStringLiteral("[debugRotation] frame=%1 rotated %2 points (GPU ok). "
                                          "after=%3")
                               .arg(frame.index())
                               .arg(pointCount)
                               .arg(sequenceLoaderPointSamples(*points)));
            } else {
                debugPrint(QStringLiteral("[debugRotation] frame=%1 skipped rotation (identity "
                                          "quaternion)")
                               .arg(frame.index()));
            }
        } else {
            debugPrint(
                QStringLiteral("[debugRotation] frame=%1 no calibrationData — points not rotated")
                    .arg(frame.index()));
        }

        std::vector<kestrum::common::LidarCameraImage> allImages =
            withFrameImageLinks(std::move(data.cameraImages), frame);
        const CameraImagesInView inView(m_options.layoutDefinition ? &*m_options.layoutDefinition
                                                                   : nullptr,
                                        m_options.cameraCodes);
        std::vector<kestrum::common::LidarCameraImage> shown;
        for (const auto &image : allImages) {
            if (inView.shows(image))
                shown.push_back(image);
        }
        LidarFrame loaded;
        loaded.index = frame.index();
        loaded.frameKey = key;
        loaded.uid = frame.uid();
        loaded.sensor = data.sensor;
        if (calibration)
            loaded.lidarCalibrationData = *calibration;
        loaded.cameraCalibrationData = sequenceLoaderCameraCalibrations(frame);
        loaded.data = std::move(data);
        loaded.data.cameraImages = std::move(shown);
        loaded.data.allCameraImages = std::move(allImages);

        // A result for a frame this run no longer answers for (a retry took it over) is
        // dropped, so no frame is loaded twice or ends both loaded and failed.
        if (!ownsEntry(run, key)) {
            m_perfLogger.logEnd(totalStep, QStringLiteral("ERROR"));
            co_return;
        }
        m_statuses.set(key, FrameLoadStatus::success);
        std::vector<LidarFrame> frames = state().lidarSequenceData.frames();
        std::erase_if(frames, [&key](const LidarFrame &f) { return f.frameKey == key; });
        const auto before = std::find_if(frames.begin(), frames.end(), [&key](const LidarFrame &f) {
            return f.frameKey.index > key.index;
        });
        frames.insert(before, loaded);
        ++run->loaded;
        publish(state().lidarSequenceData.copyWith(std::move(frames)),
                static_cast<double>(run->loaded) / static_cast<double>(run->total), std::nullopt);

        if (m_options.syntheticFrameCount > 0 && !m_synthesized) {
            m_synthesized = true;
            synthesizeRemainingFrames(loaded);
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!self)
            co_return;
        m_perfLogger.logEnd(totalStep, QStringLiteral("frame index %1").arg(frame.index()));
    } catch (...) {
        const auto error = std::current_exception();
        if (!self)
            co_return;
        if (ownsEntry(run, key)) {
            m_statuses.set(key, FrameLoadStatus::error);
            publish(std::nullopt, std::nullopt, std::nullopt);
        }
        m_perfLogger.logEnd(totalStep, QStringLiteral("ERROR"));
        kestrum::telemetry::debugPrintException(error);
    }
}

void LidarSequenceDataLoaderCubit::synthesizeRemainingFrames(const LidarFrame &source)
{
    const auto &inView = state().sequenceDetail->frames();
    std::vector<LidarFrame> made;
    for (const Frame &frame : inView) {
        if (frame.frameKey() == source.frameKey || !frame.sensor())
            continue;
        LidarFrame clone;
        clone.index = frame.index();
        clone.frameKey = frame.frameKey();
        clone.uid = frame.uid();
        clone.sensor = *frame.sensor();
        clone.cameraCalibrationData = sequenceLoaderCameraCalibrations(frame);
        clone.data.points = source.data.points;
        clone.data.cameraImages = source.data.cameraImages;
        clone.data.allCameraImages = source.data.allCameraImages;
        clone.data.timestamp = source.data.timestamp;
        clone.data.sensor = *frame.sensor();
        m_statuses.set(clone.frameKey, FrameLoadStatus::success);
        made.push_back(std::move(clone));
    }
    const auto n = static_cast<int>(inView.size());
    const auto m = static_cast<int>(made.size());
    print(QStringLiteral("[LidarSequenceDataLoader] synth: scanned %1 metadata frames; synthesized "
                         "%2 (skipped %3 with no sensor + 1 source)")
              .arg(n)
              .arg(m)
              .arg(n - m - 1));
    if (m == 0) {
        print(QStringLiteral("[LidarSequenceDataLoader] synth: nothing to synthesize (sequence has "
                             "no other frames with sensors)"));
        return;
    }
    std::vector<LidarFrame> frames = state().lidarSequenceData.frames();
    frames.insert(frames.end(), made.begin(), made.end());
    std::stable_sort(frames.begin(), frames.end(),
                     [](const LidarFrame &a, const LidarFrame &b) { return a.index < b.index; });
    const auto total = frames.size();
    print(QStringLiteral("[LidarSequenceDataLoader] synth: cloned %1 frames from frame %2 (source "
                         "has %3 points; merged total frames in lidarSequenceData = %4)")
              .arg(m)
              .arg(source.index)
              .arg(source.data.points ? source.data.points->length() / 3 : 0)
              .arg(total));
    publish(state().lidarSequenceData.copyWith(std::move(frames)), 1.0, std::nullopt);
}

} // namespace halvane::sequences
