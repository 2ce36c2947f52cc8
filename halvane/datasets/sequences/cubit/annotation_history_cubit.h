#pragma once

#include "halvane/datasets/sequences/models/lidar_annotation_history_item.h"

#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace halvane::sequences {

class DatasetSequenceRepository;

// How a selected version is shown: its changes or the merged result.
enum class VersionViewMode { diff, merged };

struct AnnotationHistoryState
{
    kestrum::core::AsyncResource<std::vector<LidarAnnotationHistoryItem>> annotationHistory;
    std::optional<LidarAnnotationHistoryItem> selectedVersion;
    VersionViewMode versionViewMode = VersionViewMode::diff;

    bool operator==(const AnnotationHistoryState &) const = default;
};

// The saved annotation versions of one sequence, loaded once, and the version picked in them.
class AnnotationHistoryCubit final : public kestrum::core::Cubit<AnnotationHistoryState>
{
public:
    AnnotationHistoryCubit(DatasetSequenceRepository &repository, QString sequenceUid,
                           QObject *parent = nullptr);

    // Loads unless a load runs or the versions are held; a failed load is tried again.
    QCoro::Task<void> getAnnotationHistory();
    void selectVersion(LidarAnnotationHistoryItem version);
    void clearSelectedVersion();
    void setVersionViewMode(VersionViewMode mode);

private:
    DatasetSequenceRepository &m_repository;
    QString m_sequenceUid;
};

} // namespace halvane::sequences
