#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"

#include "halvane/datasets/sequences/page/routed/sequence_detail_page_services.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page_toolbar.h"

#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/common/widgets/toolbar/toolbar_center_cubits.h"
#include "halvane/customer_specific/ombrel/ombrel_occ_trunc_utils.h"
#include "halvane/datasets/dataset_bloc.h"
#include "halvane/datasets/sequence_url/dataset_sequence_param_readers.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"
#include "halvane/datasets/sequence_url/dataset_sequence_query_params_writer.h"
#include "halvane/datasets/sequence_url/dataset_sequence_structured_param_readers.h"
#include "halvane/datasets/sequences/cubit/annotation_history_cubit.h"
#include "halvane/datasets/sequences/cubit/dataset_sequence_item_detail_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_practice_labels_to_annotate_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_status_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/page/sequence_page_access.h"
#include "halvane/datasets/sequences/page/sequence_page_configuration.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_dialogs.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/routing/navigation.h"
#include "halvane/routing/route_paths.h"
#include "halvane/users/current_user_bloc.h"

#include "annotation_editor/editor_3d/camera/camera_state.h"
#include "annotation_editor/editor_3d/visualization/visualization_mode.h"
#include "kestrum_common/multi_windows/windows_layout_param_serializer.h"
#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace halvane::sequences {

namespace {

namespace readers = sequence_param_readers;
using P = DatasetSequenceQueryParam;
using Params = DatasetSequenceQueryParams;

constexpr qint64 kSequencePageDefaultCeilingSeconds = 1800;
constexpr double kSequencePageRightPanelWidth = 500;

template <typename T>
std::optional<T> readSequencePageParam(const std::optional<Params> &params,
                                       std::optional<T> (*reader)(const Params &))
{
    return readers::parseQueryParam<std::optional<T>>(
        params,
        [reader](const Params &map) -> std::optional<std::optional<T>> {
            auto value = reader(map);
            if (!value)
                return std::nullopt;
            return std::optional<T>(std::move(*value));
        },
        std::nullopt);
}

kestrum::core::Clock &sequencePageClock(const SequenceDetailPageServices &services)
{
    return services.clock ? *services.clock : kestrum::core::Clock::system();
}

} // namespace

struct DatasetSequenceDetailPageState::Body
{
    QStackedLayout *stack = nullptr;
    QLabel *message = nullptr;
    QWidget *viewerHost = nullptr;
};

DatasetSequenceDetailPage::DatasetSequenceDetailPage(
    std::shared_ptr<const DatasetSequenceDetailPath> path,
    std::weak_ptr<const SequenceDetailPageServices> services)
    : TypedRoutePageContent(std::move(path)), m_services(std::move(services))
{}

RoutePageContentState *DatasetSequenceDetailPage::createState() const
{
    return new DatasetSequenceDetailPageState(
        std::static_pointer_cast<const DatasetSequenceDetailPath>(routePath()), m_services.lock());
}

DatasetSequenceDetailPageState::DatasetSequenceDetailPageState(
    std::shared_ptr<const DatasetSequenceDetailPath> path,
    std::shared_ptr<const SequenceDetailPageServices> services, QWidget *parent)
    : RoutePageContentState(path, parent), m_path(std::move(path)), m_services(std::move(services))
{
    setObjectName(QStringLiteral("hv-sequence-detail-page"));
    setupBody();
    if (!m_services || !m_services->sequenceRepository || !m_services->sequenceDetails)
        return;
    setupHolders();
    setupListeners();
    render();
}

DatasetSequenceDetailPageState::~DatasetSequenceDetailPageState()
{
    // The viewer reads the holders below; it goes first. Queued address writes are dropped.
    delete m_viewer;
    m_viewer = nullptr;
    if (m_writer)
        m_writer->cancel();
    for (kestrum::core::StateHolder *holder : std::initializer_list<kestrum::core::StateHolder *>{
             m_toolbarCentre, m_status, m_history, m_pageMode, m_labels, m_rightPanelSelection,
             qobject_cast<kestrum::core::StateHolder *>(m_rightPanel), m_timeTracking,
             m_practiceLabels, m_dataset}) {
        if (holder)
            holder->close();
    }
    // The tracker uses the store, which is a member.
    delete m_timeTracking;
    m_timeTracking = nullptr;
}

std::optional<kestrum::api::User> DatasetSequenceDetailPageState::currentUser() const
{
    if (!m_services || !m_services->currentUser)
        return std::nullopt;
    return m_services->currentUser->state().currentUser();
}

void DatasetSequenceDetailPageState::setupHolders()
{
    const SequenceDetailPageServices &services = *m_services;
    const auto &params = m_path->sequenceQueryParams();
    const kestrum::common::DatasetId datasetId{m_path->profilePath().handle(),
                                               m_path->datasetSlug()};
    const QString &sequenceUid = m_path->sequenceUid();

    m_dataset = new DatasetBloc(datasetId, services.fetchDataset, this);
    auto requesting = m_dataset->requestDataset();
    m_toolbarCentre = new ToolbarCenterDatasetItemDetailCubit(this);
    m_status = new SequenceStatusCubit(datasetId, *services.sequenceRepository, sequenceUid, this);
    m_history = new AnnotationHistoryCubit(*services.sequenceRepository, sequenceUid, this);
    m_detail = services.sequenceDetails->get({datasetId, sequenceUid});
    m_pageMode = new SequenceDetailsPageModeCubit(DatasetSequenceDetailPageMode::viewer, this);
    m_rightPanelSelection = new RightPanelSelectedViewCubit(this);
    m_rightPanelSelection->selectView(RightPanelSelectedView::sequenceDetails);

    m_spreadsheetTaskUid =
        readSequencePageParam<QUuid>(params, &readers::parseSpreadsheetTaskUidFromQueryParams);
    m_labels =
        new kestrum::common::LabelsLoaderCubit(kestrum::common::LabelsLoaderCubit::Options{}, this);
    QPointer<DatasetSequenceDetailPageState> self(this);
    m_writer = std::make_unique<DatasetSequenceQueryParamsWriter>(
        sequencePageClock(services), params, [self](const Params &written) {
            if (self)
                self->publishAddress(written);
        });
    const qint64 ceiling =
        readSequencePageParam<qint64>(params, &readers::parseMaxDurationFromQueryParams)
            .value_or(kSequencePageDefaultCeilingSeconds);
    m_timeStore = std::make_unique<TimeTrackingRepositoryNoOp>();
    m_timeTracking = new TimeTrackingCubit(std::chrono::seconds(std::max<qint64>(ceiling, 0)),
                                           *m_timeStore, sequencePageClock(services), this);
    m_practiceLabels = new LidarPracticeLabelsToAnnotateCubit(this);

    if (const auto viewports = readSequencePageParam<CameraViewports>(
            params, &readers::parseCanvasViewportFromQueryParams))
        m_writer->mergeImageSpaceViewports(*viewports);
    if (services.isOcclusionTruncationCustomer &&
        services.isOcclusionTruncationCustomer(m_path->profilePath().handle()))
        m_occlusionTruncation = std::make_unique<customer_specific::ombrel::OmbrelOccTruncUtils>();
    m_workUnitUid = readSequencePageParam<QUuid>(params, &readers::parseWorkUnitUidFromQueryParams);
}

void DatasetSequenceDetailPageState::setupBody()
{
    m_body = std::make_unique<Body>();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *stackHost = new QWidget(this);
    m_body->stack = new QStackedLayout(stackHost);
    m_body->message = new QLabel(stackHost);
    m_body->message->setObjectName(QStringLiteral("hv-sequence-detail-message"));
    m_body->message->setAlignment(Qt::AlignCenter);
    m_body->message->setWordWrap(true);
    m_body->message->setFont(kestrum::ui_kit::UIKitTheme::ksBodyRegular().font);
    m_body->viewerHost = new QWidget(stackHost);
    m_body->viewerHost->setObjectName(QStringLiteral("hv-sequence-detail-viewer-host"));
    auto *viewerLayout = new QVBoxLayout(m_body->viewerHost);
    viewerLayout->setContentsMargins(0, 0, 0, 0);
    m_body->stack->addWidget(m_body->message);
    m_body->stack->addWidget(m_body->viewerHost);
    layout->addWidget(stackHost);
}

void DatasetSequenceDetailPageState::setupListeners()
{
    const SequenceDetailPageServices &services = *m_services;
    if (m_spreadsheetTaskUid && services.pageSlots.recordedSpreadsheetTime) {
        if (const auto recorded = services.pageSlots.recordedSpreadsheetTime(*m_spreadsheetTaskUid))
            m_timeTracking->updateElapsedTime(*recorded);
    }
    m_pageMode->listen(this, [this](const SequenceDetailsPageModeCubitState &state) {
        m_writer->writePageMode(state.currentMode);
        if (m_services->pageSlots.trackScreen) {
            const PageSessionTrackerScreenInfo info =
                m_path->buildScreenInfoForAnalytics(state.currentMode);
            QJsonObject properties = info.properties.value_or(QJsonObject{});
            properties.insert(QStringLiteral("sequenceUid"), m_path->sequenceUid());
            m_services->pageSlots.trackScreen(QStringLiteral("Sequence Details"), properties);
        }
    });
    m_rightPanelSelection->listen(this, [this](const RightPanelSelectedViewState &state) {
        if (state.selectedView == RightPanelSelectedView::history)
            auto loading = m_history->getAnnotationHistory();
    });
    m_detail->listen(this, [this](const DatasetSequenceItemDetailCubitState &) { render(); });
    m_dataset->listen(this, [this](const DatasetState &) { render(); });
    auto loading =
        m_detail->init(m_path->sequenceQueryParams() ? m_path->sequenceQueryParams()->value(P::load)
                                                     : std::nullopt);
}

void DatasetSequenceDetailPageState::resizeEvent(QResizeEvent *event)
{
    RoutePageContentState::resizeEvent(event);
    ensureRightPanel();
}

void DatasetSequenceDetailPageState::ensureRightPanel()
{
    // Made once, from the first width the page is given (its parent's before it has one).
    if (m_rightPanel || !m_services)
        return;
    const int available = width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 0);
    if (available <= 0)
        return;
    m_rightPanel = RightPanelCubit::withLimitsFromConstraints(available, false,
                                                              kSequencePageRightPanelWidth, this);
}

void DatasetSequenceDetailPageState::render()
{
    if (!m_detail)
        return;
    const auto &sequence = m_detail->state().sequence;
    if (sequence.hasError() && !sequence.hasData()) {
        m_body->message->setText(ErrorSanitizer::forLoading(sequence.error));
        m_body->stack->setCurrentWidget(m_body->message);
        return;
    }
    if (!sequence.hasData()) {
        m_body->message->setText(textsFor(this).sequenceDetail_loadingSequence());
        m_body->stack->setCurrentWidget(m_body->message);
        return;
    }
    renderLoaded();
}

void DatasetSequenceDetailPageState::renderLoaded()
{
    const SequenceDetail &sequence = *m_detail->state().sequence.data;
    if (!m_initialModeApplied) {
        applyInitialModeOnce();
        m_toolbarCentre->setFilename(QString(), sequenceDisplayName(sequence.fields().key), false,
                                     true);
    }
    m_status->setInitialStatus(sequence.fields().status);
    if (m_services->annotationsLoaders) {
        (void)m_services->annotationsLoaders->get(
            {kestrum::common::DatasetId{m_path->profilePath().handle(), m_path->datasetSlug()},
             m_path->sequenceUid(), true});
    }

    const auto &dataset = m_dataset->state().dataset;
    if (dataset.hasData() && dataset.data->dataType) {
        const auto type = *dataset.data->dataType;
        if (type == kestrum::api::DatasetDataType::mcap ||
            type == kestrum::api::DatasetDataType::splat) {
            m_body->message->clear();
            m_body->stack->setCurrentWidget(m_body->message);
            QPointer<DatasetSequenceDetailPageState> self(this);
            QTimer::singleShot(0, this, [self, type] {
                Navigation *navigation = self ? Navigation::of(self) : nullptr;
                if (!navigation)
                    return;
                const ProfilePath &profile = self->m_path->profilePath();
                const QString &slug = self->m_path->datasetSlug();
                if (type == kestrum::api::DatasetDataType::mcap)
                    navigation->go(DatasetMcapEpisodesPath(profile, slug));
                else
                    navigation->go(DatasetSplatEpisodesPath(profile, slug));
            });
            return;
        }
    }
    // The viewer waits for the dataset's answer (or its failure): its data type decides
    // whether there is a viewer at all, and its metadata holds the camera calibrations.
    if (dataset.inProgress || dataset.isIdle()) {
        m_body->message->setText(textsFor(this).sequenceDetail_loadingSequence());
        m_body->stack->setCurrentWidget(m_body->message);
        return;
    }
    createViewer();
    m_body->stack->setCurrentWidget(m_body->viewerHost);
}

void DatasetSequenceDetailPageState::applyInitialModeOnce()
{
    m_initialModeApplied = true;
    const std::optional<kestrum::api::User> user = currentUser();
    if (!user)
        return;
    const SequenceDetail &sequence = *m_detail->state().sequence.data;
    const InitialSequencePageMode initial =
        initialSequencePageMode(DatasetSequenceQueryParamsUtils::parsePageModeFromQueryParams(
                                    m_path->sequenceQueryParams()),
                                *user, sequence.fields().allowLidarCalibration);
    if (initial.calibrationRefused && m_services->notifications) {
        const S texts = textsFor(this);
        KsNotification notification;
        notification.title = texts.sequenceDetail_errorTitle();
        notification.message = texts.sequenceDetail_lockedForLidarCalibration();
        notification.type = KsNotificationType::error;
        m_services->notifications->add(KsNotificationAdded{notification, true});
    }
    // Applying the mode counts as a change even when it is the mode already held.
    if (m_pageMode->state().currentMode == initial.mode)
        m_writer->writePageMode(initial.mode);
    m_pageMode->changeMode(initial.mode);
}

void DatasetSequenceDetailPageState::createViewer()
{
    if (m_viewer || !m_services->viewerHost)
        return;
    // The viewer's right toolbar and panel follow the panel holder it is given.
    ensureRightPanel();
    const auto &sequence = m_detail->state().sequence;
    SequencePageConfigurationInputs inputs;
    inputs.params = m_path->sequenceQueryParams();
    inputs.profileHandle = m_path->profilePath().handle();
    inputs.profileFromLegacyHandle = m_path->profilePath().legacyHandle().has_value();
    inputs.datasetSlug = m_path->datasetSlug();
    inputs.chunkBox = m_path->chunkBox();
    const auto &dataset = m_dataset->state().dataset;
    inputs.dataset = dataset.hasData() ? &*dataset.data : nullptr;
    inputs.sequence = &*sequence.data;
    inputs.imageSpaceViewports = m_writer->imageSpaceViewports();

    SequenceViewerHostInputs host;
    host.sequence = std::make_shared<const SequenceDetail>(*sequence.data);
    host.configuration = buildSequencePageViewerConfiguration(inputs);
    host.configuration.callbacks = viewerCallbacks();
    host.pageMode = m_pageMode;
    host.labelsLoader = m_labels;
    host.rightPanelSelection = m_rightPanelSelection;
    host.rightPanel = m_rightPanel;
    host.timeTracking = m_timeTracking;
    host.history = m_history;
    QPointer<DatasetSequenceDetailPageState> self(this);
    SequencePageUploadSteps steps;
    steps.currentUser = [self]() -> std::optional<kestrum::api::User> {
        return self ? self->currentUser() : std::nullopt;
    };
    steps.upload =
        [self](SegmentationUploadRequest request) -> QCoro::Task<SegmentationUploadResult> {
        if (!self)
            throw std::logic_error("The sequence page is gone");
        return self->m_services->sequenceRepository->uploadAnnotations(std::move(request),
                                                                       *self->m_labels);
    };
    if (m_spreadsheetTaskUid && m_services->pageSlots.submitSpreadsheetTime) {
        steps.submitSpreadsheetTime = [self] {
            if (self)
                self->m_services->pageSlots.submitSpreadsheetTime(
                    *self->m_spreadsheetTaskUid, self->m_timeTracking->getDurationToSubmit());
        };
    }
    steps.clock = &sequencePageClock(*m_services);
    host.upload = sequencePageUploadFunction(std::move(steps));
    host.cuboidEditor = CuboidEditorDependencies{true};
    host.occlusionTruncation = m_occlusionTruncation.get();
    host.frameFileCache = m_services->frameFileCache;
    host.identityKey = m_path->getGlobalKey().text.value_or(m_path->fullUrl());
    m_viewer = m_services->viewerHost(host, m_body->viewerHost);
    if (m_viewer)
        m_body->viewerHost->layout()->addWidget(m_viewer);
}

void DatasetSequenceDetailPageState::publishAddress(const DatasetSequenceQueryParams &params)
{
    Navigation *navigation = Navigation::of(this);
    if (!navigation)
        return;
    navigation->updateQueryParams(
        m_path->copyWith(params.isEmpty() ? std::nullopt : std::optional<Params>(params)));
}

void DatasetSequenceDetailPageState::onExitChosen(bool finish)
{
    const std::optional<kestrum::api::User> user = currentUser();
    const SequencePageExit exit = sequencePageExit(user, finish, m_spreadsheetTaskUid.has_value());
    if (exit.reportSpreadsheetTask && m_services->pageSlots.finishSpreadsheetTask)
        m_services->pageSlots.finishSpreadsheetTask(*m_spreadsheetTaskUid);
    if (exit.goHome) {
        if (Navigation *navigation = Navigation::of(this))
            navigation->go(HomePath());
    }
    m_pageMode->changeMode(DatasetSequenceDetailPageMode::viewer);
    m_rightPanelSelection->selectView(RightPanelSelectedView::sequenceDetails);
}

SequenceViewerCallbacks DatasetSequenceDetailPageState::viewerCallbacks()
{
    QPointer<DatasetSequenceDetailPageState> self(this);
    // Every callback goes through the guard: the viewer may report after the page is gone.
    const auto writer = [self]() -> DatasetSequenceQueryParamsWriter * {
        return self ? self->m_writer.get() : nullptr;
    };
    SequenceViewerCallbacks callbacks;
    callbacks.onHiddenFramesChanged = [writer](const std::vector<int> &frames) {
        if (auto *w = writer())
            w->writeHiddenFrames(frames);
    };
    callbacks.onVisualizationModeChanged =
        [writer](const annotation_editor::VisualizationMode &mode) {
            if (auto *w = writer())
                w->writeVisualizationMode(sequencePageVisualizationMode(mode));
        };
    callbacks.onLidarPointScaleChanged = [writer](double scale) {
        if (auto *w = writer())
            w->writeLidarPointScale(scale);
    };
    callbacks.onFrameChanged = [writer](int frame) {
        if (auto *w = writer())
            w->writeFrame(frame);
    };
    callbacks.onCameraStateChanged = [writer](const annotation_editor::CameraState &camera) {
        if (auto *w = writer())
            w->writeCameraState({camera.position.x(), camera.position.y(), camera.position.z()},
                                {camera.rotation.pitch, camera.rotation.yaw, camera.rotation.roll});
    };
    callbacks.onCuboidVisibilityChanged = [writer](bool visible) {
        if (auto *w = writer())
            w->writeCuboidVisibility(visible);
    };
    callbacks.onCuboidTrackingUidSelected = [writer](const QUuid &uid) {
        if (auto *w = writer())
            w->writeCuboidTrackingUid(uid.isNull() ? std::nullopt : std::optional<QUuid>(uid));
    };
    callbacks.onAnnotationsColorModeChanged = [writer](kestrum::common::AnnotationColorMode mode) {
        if (auto *w = writer())
            w->writeAnnotationsColorMode(mode);
    };
    callbacks.onTaskFinished = [self](LidarTaskFinishReason) {
        if (!self)
            return;
        showExitSessionDialog(
            self,
            [self] {
                if (self)
                    self->onExitChosen(true);
            },
            [self] {
                if (self)
                    self->onExitChosen(false);
            });
    };
    callbacks.onChunkBoxChanged = [self](const QString &box) {
        Navigation *navigation = self ? Navigation::of(self) : nullptr;
        if (!navigation)
            return;
        Params params = self->m_writer->lastUpdated().value_or(Params{});
        params.set(P::chunkBox, box);
        navigation->go(self->m_path->copyWith(params));
    };
    callbacks.onLabelsVisibilityChanged = [self](const std::map<int, bool> &visibility) {
        if (!self || !self->m_detail || !self->m_detail->state().sequence.hasData())
            return;
        annotation_editor::SegmentationCategoryVisibilityMap map;
        for (const auto &[code, visible] : visibility)
            map.emplace_back(code, visible
                                       ? annotation_editor::SegmentationCategoryVisibility::visible
                                       : annotation_editor::SegmentationCategoryVisibility::hidden);
        self->m_practiceLabels->onLabelsVisibilityChanged(
            map, self->m_detail->state().sequence.data->knownLabels());
    };
    callbacks.onWindowsLayoutChanged =
        [writer](const kestrum::common::MultiWindowLayoutControllerState &layout) {
            if (auto *w = writer())
                w->writeWindowsLayout(
                    kestrum::common::WindowsLayoutParamSerializer::toParamString(layout));
        };
    callbacks.onIssueUidChanged = [writer](const std::optional<QUuid> &uid) {
        if (auto *w = writer())
            w->writeIssueUid(uid);
    };
    callbacks.onCuboidGridColumnVisibilityChanged =
        [writer](const std::set<CuboidGridViewColumn> &columns) {
            if (auto *w = writer())
                w->writeCuboidGridColumnVisibility(columns);
        };
    callbacks.onEditorLayoutTypeChanged = [writer](EditorLayoutType type) {
        if (auto *w = writer())
            w->writeEditorLayoutType(type);
    };
    callbacks.onShowPointsOutsideChunkChanged = [writer](bool shown) {
        if (auto *w = writer())
            w->writeShowPointsOutsideChunk(shown);
    };
    callbacks.onPointCloudOverlayVisibilityChanged = [writer](bool shown) {
        if (auto *w = writer())
            w->writePointCloudOverlay(shown);
    };
    callbacks.onImageSpaceViewportsChanged = [writer](const CameraViewports &viewports) {
        if (auto *w = writer())
            w->writeImageSpaceViewports(viewports);
    };
    callbacks.currentQueryParams = [writer]() {
        std::map<QString, QString> params;
        if (auto *w = writer(); w && w->lastUpdated()) {
            for (const auto &[param, text] : w->lastUpdated()->entries())
                params.emplace(datasetSequenceQueryParamName(param), text);
        }
        return params;
    };
    return callbacks;
}

RoutePageFrameConfig DatasetSequenceDetailPageState::initialPageFrameConfig() const
{
    return sequenceDetailPageFrameConfig(const_cast<DatasetSequenceDetailPageState &>(*this));
}

} // namespace halvane::sequences
