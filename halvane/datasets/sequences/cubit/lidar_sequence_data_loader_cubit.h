#pragma once

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"

#include "kestrum_common/multi_windows/windows_layout_param_serializer.h"
#include "kestrum_common/utils/shared_helpers.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class FrameBatchFetch;
class HttpClient;
class Http2SupportProbe;
class SequenceFileCache;
struct FrameFileRecord;
struct FrameFileBatchError;
} // namespace kestrum::common

namespace halvane::sequences {

class SequenceViewerPerformanceLogger;

// Streams the point files of one sequence's frames in view into a LidarSequence, publishing
// after every frame the frames so far, a status per frame, the run's progress and, when a run
// ends, its count of failed downloads that had no answer. Calibrated frames are turned on
// worker threads. Closing drops every later result.
class LidarSequenceDataLoaderCubit final
    : public kestrum::common::EmitIfActiveCubit<LidarSequenceDataLoaderState>
{
    Q_OBJECT

public:
    struct Options
    {
        kestrum::common::SequenceFileCache *byteCache = nullptr;
        QString cacheScope;
        bool debugRotation = false;
        std::optional<kestrum::common::FrameLoadSpec> frameLoadSpec;
        std::optional<kestrum::common::SequenceWindowsLayoutDefinition> layoutDefinition;
        // Loaded first; none means every frame in view.
        std::vector<kestrum::common::LidarFrameKey> framesToLoadFirst;
        std::optional<QStringList> cameraCodes;
        // Above 0: one frame is downloaded and its points are cloned into the others.
        int syntheticFrameCount = 0;
        // Version text of each frame file by its address's path.
        QHash<QString, QString> assetVersionsByPath;
        // The request context's client and HTTP/2 probe; the shared ones otherwise.
        std::shared_ptr<kestrum::common::HttpClient> client;
        kestrum::common::Http2SupportProbe *probe = nullptr;
        // Where the loader's trace lines go; the console otherwise.
        std::function<void(const QString &)> print;
    };

    // Starts the first run at once.
    LidarSequenceDataLoaderCubit(std::shared_ptr<const SequenceDetail> sequenceDetail,
                                 SequenceViewerPerformanceLogger &perfLogger, Options options,
                                 QObject *parent = nullptr);
    ~LidarSequenceDataLoaderCubit() override;

    // Reloads every frame that is in error; nothing when there is none. A run under way is
    // cut short and its unfinished frames are reloaded with them.
    void retryFailedFrames();

    // True while a run has not ended.
    [[nodiscard]] bool isLoading() const;

protected:
    void onClose() override;

private:
    struct LoadRun;

    void startRun(const std::vector<std::size_t> &positions);
    void endRun(const std::shared_ptr<LoadRun> &run, bool published);
    void onRecord(const std::shared_ptr<LoadRun> &run,
                  const kestrum::common::FrameFileRecord &record,
                  const std::vector<kestrum::common::LidarFrameKey> &keys,
                  std::function<void()> finished);
    void onDownloadError(const std::shared_ptr<LoadRun> &run,
                         const kestrum::common::FrameFileBatchError &error);
    void countDelivery(const std::shared_ptr<LoadRun> &run);
    QCoro::Task<void> loadFrame(std::shared_ptr<LoadRun> run,
                                kestrum::common::FrameFileRecord record,
                                kestrum::common::LidarFrameKey key, bool copyPoints);
    void synthesizeRemainingFrames(const kestrum::common::LidarFrame &source);
    [[nodiscard]] bool ownsEntry(const std::shared_ptr<LoadRun> &run,
                                 const kestrum::common::LidarFrameKey &key) const;
    void publish(std::optional<kestrum::common::LidarSequence> sequence,
                 std::optional<double> progress, std::optional<int> networkErrorCount);
    [[nodiscard]] const Frame *frameInView(const kestrum::common::LidarFrameKey &key) const;
    [[nodiscard]] static std::optional<std::size_t>
    positionInViewOf(const SequenceDetail &detail, const kestrum::common::LidarFrameKey &key);
    void print(const QString &text) const;
    void debugPrint(const QString &text) const;

    SequenceViewerPerformanceLogger &m_perfLogger;
    Options m_options;
    // One status map for the loader's life, each entry owned by the run that last asked for
    // the frame: only that run may settle it.
    FrameLoadStatuses m_statuses;
    std::map<kestrum::common::LidarFrameKey, int> m_entryRun;
    std::shared_ptr<LoadRun> m_run;
    int m_nextRunId = 1;
    bool m_synthesized = false;
};

} // namespace halvane::sequences
