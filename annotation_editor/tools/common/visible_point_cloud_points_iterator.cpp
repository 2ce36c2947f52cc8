#include "annotation_editor/tools/common/visible_point_cloud_points_iterator.h"

#include "annotation_editor/utils/half_float_points_decoder.h"
#include "annotation_editor/utils/half_float_table_decoder.h"

#include "kestrum_binary/typed_array.h"
#include "kestrum_common/lidar/lidar_sequence.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <numeric>

namespace annotation_editor {

namespace {

// One frame to walk and the indices it considers (none: every point of the frame).
struct VisiblePointsFrameJob
{
    const kestrum::common::LidarFrame *frame = nullptr;
    std::int64_t pointCount = 0;
    const std::vector<std::int64_t> *indices = nullptr;
};

// The frame's stored half floats; empty when it has none (or values of another width).
std::span<const std::uint16_t> visibleWalkHalfFloatsOf(const kestrum::common::LidarFrame &frame)
{
    const auto &points = frame.data.points;
    if (!points || kestrum::binary::elementSize(points->type()) != 2)
        return {};
    return points->as<std::uint16_t>();
}

} // namespace

VisiblePointCloudPointsIterator::VisiblePointCloudPointsIterator(
    std::shared_ptr<const kestrum::common::LidarSequence> sequence,
    const LidarDataMeshManager *meshManager, std::optional<kestrum::common::Box3> chunkBox,
    std::shared_ptr<HalfFloatPointsDecoder> decoder)
    : m_sequence(std::move(sequence)), m_meshManager(meshManager), m_chunkBox(std::move(chunkBox)),
      m_decoder(decoder ? std::move(decoder) : std::make_shared<HalfFloatTableDecoder>())
{}

VisiblePointCloudPointsIterator::~VisiblePointCloudPointsIterator() = default;

void VisiblePointCloudPointsIterator::setLidarSequence(
    std::shared_ptr<const kestrum::common::LidarSequence> sequence)
{
    m_sequence = std::move(sequence);
}

void VisiblePointCloudPointsIterator::setChunkBox(std::optional<kestrum::common::Box3> chunkBox)
{
    m_chunkBox = std::move(chunkBox);
}

bool VisiblePointCloudPointsIterator::decodesInParallel() const
{
    return m_decoder->isThreadSafe();
}

void VisiblePointCloudPointsIterator::forEachPoint(
    bool includeAllPoints, const std::function<void(const LidarPointIterationInfo &)> &callback,
    const VisiblePointsWalkOptions &options, const FrameCallback &onFrameProcessingStarts,
    const FrameCallback &onFrameProcessingDone)
{
    walkFrames(
        includeAllPoints, options, [](std::size_t) {},
        [&](const VisiblePointsFrame &frame) {
            if (onFrameProcessingStarts)
                onFrameProcessingStarts(frame.key());
            frame.forEachPoint(callback);
            if (onFrameProcessingDone)
                onFrameProcessingDone(frame.key());
        },
        false);
}

void VisiblePointCloudPointsIterator::walkFrames(
    bool includeAllPoints, const VisiblePointsWalkOptions &options,
    const std::function<void(std::size_t)> &prepare,
    const std::function<void(const VisiblePointsFrame &)> &visit, bool allowParallel)
{
    m_conversionMicroseconds = 0;
    std::vector<VisiblePointsFrameJob> jobs;
    if (m_sequence) {
        const auto &frames = m_sequence->frames();
        const auto wanted = [&options](const kestrum::common::LidarFrameKey &key) {
            return !options.frameFilter || *options.frameFilter == key;
        };
        if (!options.pointIndices) {
            for (const auto &frame : frames) {
                const auto pointCount =
                    static_cast<std::int64_t>(visibleWalkHalfFloatsOf(frame).size() / 3);
                if (pointCount > 0 && wanted(frame.frameKey))
                    jobs.push_back({&frame, pointCount, nullptr});
            }
        } else {
            for (const auto &[key, indices] : *options.pointIndices) {
                if (indices.empty() || !wanted(key))
                    continue;
                // A key of a frame that is not loaded names no points: skipped.
                const auto found =
                    std::find_if(frames.begin(), frames.end(),
                                 [&key](const auto &f) { return f.frameKey == key; });
                if (found == frames.end())
                    continue;
                const auto pointCount =
                    static_cast<std::int64_t>(visibleWalkHalfFloatsOf(*found).size() / 3);
                jobs.push_back({&*found, pointCount, &indices});
            }
        }
    }
    prepare(jobs.size());
    if (jobs.empty())
        return;

    const bool filtered = !includeAllPoints;
    const LidarDataMeshManager *visibility = filtered ? m_meshManager : nullptr;
    std::optional<double> distanceLimitSquared;
    if (visibility && !visibility->distanceFromEgoRulerState().showPointsOutside) {
        const double distance = visibility->distanceFromEgoRulerState().distance();
        distanceLimitSquared = distance * distance;
    }
    const kestrum::common::Box3 *chunkBox =
        filtered && options.checkIfPointIsInChunk && m_chunkBox ? &*m_chunkBox : nullptr;
    const bool parallel = allowParallel && jobs.size() > 1 && m_decoder->isThreadSafe();
    HalfFloatPointsDecoder &decoder = *m_decoder;
    std::atomic<std::int64_t> conversionMicroseconds{0};

    const auto runJob = [&](std::size_t slot) {
        const VisiblePointsFrameJob &job = jobs[slot];
        const auto halves =
            visibleWalkHalfFloatsOf(*job.frame).first(static_cast<std::size_t>(job.pointCount) * 3);
        // Sized per frame and left uninitialised: the decoder writes every value.
        std::unique_ptr<float[]> values(new float[halves.size()]);
        const auto started = std::chrono::steady_clock::now();
        decoder.decode(halves, std::span<float>(values.get(), halves.size()));
        conversionMicroseconds += std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - started)
                                      .count();

        VisiblePointsFrame frame;
        frame.m_key = job.frame->frameKey;
        frame.m_slot = slot;
        frame.m_values = values.get();
        frame.m_pointCount = job.pointCount;
        const auto &origin = job.frame->data.sensor.positionWithCalibrationDelta;
        frame.m_originX = origin.x();
        frame.m_originY = origin.y();
        frame.m_originZ = origin.z();
        frame.m_chunkBox = chunkBox;
        frame.m_distanceLimitSquared = distanceLimitSquared;
        frame.m_indices = job.indices;
        std::optional<VisiblePointIndices> visible;
        if (visibility) {
            std::vector<std::int64_t> indices;
            if (job.indices) {
                indices = *job.indices;
            } else {
                // Filled once (no zeroing first): the frame's every index in order.
                indices.reserve(static_cast<std::size_t>(job.pointCount));
                for (std::int64_t index = 0; index < job.pointCount; ++index)
                    indices.push_back(index);
            }
            visible =
                visibility->removeHiddenIndicesOrLockedCategories(frame.m_key, std::move(indices));
            frame.m_visibleIndices = &*visible;
            frame.m_indices = nullptr;
        }
        visit(frame);
    };

    if (!parallel) {
        for (std::size_t slot = 0; slot < jobs.size(); ++slot)
            runJob(slot);
    } else {
        std::vector<std::size_t> frameSlots(jobs.size());
        std::iota(frameSlots.begin(), frameSlots.end(), std::size_t{0});
        // Errors stay inside the workers and the first one is raised here, after all ended.
        std::mutex errorMutex;
        std::exception_ptr firstError;
        QtConcurrent::blockingMap(frameSlots, [&](std::size_t slot) {
            try {
                runJob(slot);
            } catch (...) {
                const std::lock_guard lock(errorMutex);
                if (!firstError)
                    firstError = std::current_exception();
            }
        });
        if (firstError)
            std::rethrow_exception(firstError);
    }
    m_conversionMicroseconds = conversionMicroseconds.load();
}

} // namespace annotation_editor
