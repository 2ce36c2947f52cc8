#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/routing/dataset_detail_paths.h"
#include "halvane/shell/route_page_content.h"
#include "kestrum_api/models/user.h"

#include <QUuid>

#include <memory>
#include <optional>

namespace kestrum::common {
class LabelsLoaderCubit;
}
namespace halvane {
class DatasetBloc;
class DatasetSequenceQueryParamsWriter;
class ToolbarCenterDatasetItemDetailCubit;
} // namespace halvane
namespace halvane::customer_specific::ombrel {
class OmbrelOccTruncUtils;
}

namespace halvane::sequences {

class AnnotationHistoryCubit;
class DatasetSequenceItemDetailCubit;
class LidarPracticeLabelsToAnnotateCubit;
class RightPanelSelectedViewCubit;
class SequenceDetailsPageModeCubit;
class SequenceStatusCubit;
class TimeTrackingCubit;
class TimeTrackingRepositoryNoOp;
struct SequenceDetailPageServices;

// The routed page of one sequence of a dataset.
class DatasetSequenceDetailPage final : public TypedRoutePageContent<DatasetSequenceDetailPath>
{
public:
    DatasetSequenceDetailPage(std::shared_ptr<const DatasetSequenceDetailPath> path,
                              std::weak_ptr<const SequenceDetailPageServices> services);

    [[nodiscard]] RoutePageContentState *createState() const override;

private:
    std::weak_ptr<const SequenceDetailPageServices> m_services;
};

// The sequence page: loads the sequence and its dataset, opens the viewer in the mode the
// address and the user's rights allow, writes every view change back into the address and
// supplies the toolbar (status, work time, validator link and the slots other features fill).
class DatasetSequenceDetailPageState final : public RoutePageContentState
{
    Q_OBJECT
public:
    DatasetSequenceDetailPageState(std::shared_ptr<const DatasetSequenceDetailPath> path,
                                   std::shared_ptr<const SequenceDetailPageServices> services,
                                   QWidget *parent = nullptr);
    ~DatasetSequenceDetailPageState() override;

    [[nodiscard]] const DatasetSequenceDetailPath &path() const { return *m_path; }
    [[nodiscard]] const SequenceDetailPageServices &services() const { return *m_services; }

    // The page's holders, for the viewer, the side panel and the toolbar slots.
    [[nodiscard]] DatasetBloc &dataset() const { return *m_dataset; }
    [[nodiscard]] SequenceStatusCubit &status() const { return *m_status; }
    [[nodiscard]] AnnotationHistoryCubit &history() const { return *m_history; }
    [[nodiscard]] DatasetSequenceItemDetailCubit &sequenceDetail() const { return *m_detail; }
    [[nodiscard]] SequenceDetailsPageModeCubit &pageMode() const { return *m_pageMode; }
    [[nodiscard]] RightPanelSelectedViewCubit &rightPanelSelection() const
    {
        return *m_rightPanelSelection;
    }
    [[nodiscard]] QObject *rightPanel() const { return m_rightPanel; }
    [[nodiscard]] kestrum::common::LabelsLoaderCubit &labelsLoader() const { return *m_labels; }
    [[nodiscard]] TimeTrackingCubit &timeTracking() const { return *m_timeTracking; }
    [[nodiscard]] LidarPracticeLabelsToAnnotateCubit &practiceLabels() const
    {
        return *m_practiceLabels;
    }
    [[nodiscard]] ToolbarCenterDatasetItemDetailCubit &toolbarCentre() const
    {
        return *m_toolbarCentre;
    }
    [[nodiscard]] DatasetSequenceQueryParamsWriter &queryWriter() const { return *m_writer; }
    [[nodiscard]] const std::optional<QUuid> &spreadsheetTaskUid() const
    {
        return m_spreadsheetTaskUid;
    }
    [[nodiscard]] const std::optional<QUuid> &workUnitUid() const { return m_workUnitUid; }
    [[nodiscard]] const customer_specific::ombrel::OmbrelOccTruncUtils *occlusionTruncation() const
    {
        return m_occlusionTruncation.get();
    }
    // The viewer widget once made; null before.
    [[nodiscard]] QWidget *viewer() const { return m_viewer; }

    // The viewer's report that its task ended: the exit choice, then what the choice does.
    void onExitChosen(bool finish);

    // The viewer's callbacks into the address writer and the page.
    [[nodiscard]] SequenceViewerCallbacks viewerCallbacks();

protected:
    [[nodiscard]] RoutePageFrameConfig initialPageFrameConfig() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Body;

    void setupHolders();
    void setupListeners();
    void setupBody();
    void render();
    void renderLoaded();
    void applyInitialModeOnce();
    void createViewer();
    void ensureRightPanel();
    void publishAddress(const DatasetSequenceQueryParams &params);
    [[nodiscard]] std::optional<kestrum::api::User> currentUser() const;

    std::shared_ptr<const DatasetSequenceDetailPath> m_path;
    std::shared_ptr<const SequenceDetailPageServices> m_services;

    DatasetBloc *m_dataset = nullptr;
    ToolbarCenterDatasetItemDetailCubit *m_toolbarCentre = nullptr;
    SequenceStatusCubit *m_status = nullptr;
    AnnotationHistoryCubit *m_history = nullptr;
    std::shared_ptr<DatasetSequenceItemDetailCubit> m_detail;
    SequenceDetailsPageModeCubit *m_pageMode = nullptr;
    RightPanelSelectedViewCubit *m_rightPanelSelection = nullptr;
    QObject *m_rightPanel = nullptr;
    kestrum::common::LabelsLoaderCubit *m_labels = nullptr;
    std::unique_ptr<TimeTrackingRepositoryNoOp> m_timeStore;
    TimeTrackingCubit *m_timeTracking = nullptr;
    LidarPracticeLabelsToAnnotateCubit *m_practiceLabels = nullptr;
    std::unique_ptr<customer_specific::ombrel::OmbrelOccTruncUtils> m_occlusionTruncation;
    std::unique_ptr<DatasetSequenceQueryParamsWriter> m_writer;
    std::optional<QUuid> m_spreadsheetTaskUid;
    std::optional<QUuid> m_workUnitUid;
    bool m_initialModeApplied = false;
    std::unique_ptr<Body> m_body;
    QWidget *m_viewer = nullptr;
};

} // namespace halvane::sequences
