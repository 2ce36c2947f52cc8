#include "halvane/datasets/sequences/view/right_panel/sequence_issue_navigator.h"

#include "halvane/datasets/sequence_url/visualization_mode_query_params.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_dialogs.h"

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/multi_windows/multi_window_layout_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

namespace halvane::sequences {

using kestrum::common::FrameSelectionAndVisibilityControllerCubit;
using kestrum::common::MultiWindowElementId;
using kestrum::common::MultiWindowTreeNodePtr;
using Param = DatasetSequenceQueryParam;

namespace {

const QString kIssueCuboidGridId = QStringLiteral("cuboidGrid");

std::optional<double> issueNumberParam(const DatasetSequenceQueryParams &params, Param param)
{
    const auto text = params.value(param);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> issueIntegerParam(const DatasetSequenceQueryParams &params, Param param)
{
    const auto text = params.value(param);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<QUuid> issueUuidParam(const DatasetSequenceQueryParams &params, Param param)
{
    const auto text = params.value(param);
    if (!text)
        return std::nullopt;
    const QUuid uid(*text);
    return uid.isNull() ? std::nullopt : std::optional(uid);
}

// A window of the tree (depth first) or the tray whose element is a camera with the id text.
std::optional<MultiWindowElementId> findCameraWindow(const MultiWindowTreeNodePtr &node,
                                                     const QString &cameraId)
{
    if (!node)
        return std::nullopt;
    if (node->isContentNode()) {
        const auto &id = node->definition().elementId();
        if (const auto *camera = std::get_if<kestrum::common::CameraSensorId>(&id))
            if (kestrum::common::strUid(*camera) == cameraId)
                return id;
        return std::nullopt;
    }
    for (std::size_t i = 0; i < node->childCount(); ++i)
        if (auto found = findCameraWindow(node->child(i), cameraId))
            return found;
    return std::nullopt;
}

} // namespace

std::optional<QString> sequenceIssueLink(const QUrl &baseUrl, const QString &path)
{
    const QString scheme = baseUrl.scheme();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        baseUrl.host().isEmpty())
        return std::nullopt;
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(baseUrl.host());
    origin.setPort(baseUrl.port());
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return origin.toString() + QLatin1Char('/') + relative;
}

SequenceIssueNavigator::SequenceIssueNavigator(
    SequenceIssueNavigationHost &host, FrameSelectionAndVisibilityControllerCubit &frames,
    kestrum::common::MultiWindowLayoutControllerCubit *layout, QObject *parent)
    : QObject(parent), m_host(host), m_frames(&frames), m_layout(layout)
{}

std::optional<int> SequenceIssueNavigator::selectedSequenceIndex() const
{
    if (!m_frames)
        return std::nullopt;
    const auto &frame = m_frames->state().selectedFrameState.frame();
    if (!frame)
        return std::nullopt;
    return frame->frameKey.index;
}

bool SequenceIssueNavigator::frameOutsideLoaded(int frameIndexInSequence)
{
    const auto range = m_host.loadedFrameRange();
    if (range && frameIndexInSequence >= range->first && frameIndexInSequence <= range->second)
        return false;
    m_host.showErrorNotification(QStringLiteral("Unable to navigate"),
                                 QStringLiteral("The frame related to this issue is not loaded"),
                                 kUnableToNavigateDuration);
    return true;
}

void SequenceIssueNavigator::waitForFrameSelection(int sequenceIndex,
                                                   std::function<void(bool)> done)
{
    if (selectedSequenceIndex() == sequenceIndex) {
        done(true);
        return;
    }
    if (!m_frames || m_frames->isClosed()) {
        done(false);
        return;
    }
    // One waiter: the first of reaching the frame, the holder closing, this navigator going
    // away or the time-out ends it, exactly once.
    auto *waiter = new QObject(this);
    auto finish = std::make_shared<std::function<void(bool)>>(
        [waiter, done = std::move(done)](bool reached) mutable {
            if (!done)
                return;
            auto callback = std::move(done);
            done = nullptr;
            waiter->deleteLater();
            callback(reached);
        });
    connect(m_frames, &kestrum::core::StateHolder::stateChanged, waiter,
            [this, sequenceIndex, finish] {
                if (selectedSequenceIndex() == sequenceIndex)
                    (*finish)(true);
            });
    connect(m_frames, &kestrum::core::StateHolder::closed, waiter, [finish] { (*finish)(false); });
    connect(m_frames, &QObject::destroyed, waiter, [finish] { (*finish)(false); });
    QTimer::singleShot(m_frameWaitTimeout, waiter, [finish] { (*finish)(false); });
}

void SequenceIssueNavigator::goToFrameAndWait(int sequenceIndex, std::function<void(bool)> done)
{
    if (!m_frames) {
        done(false);
        return;
    }
    m_frames->goToFrameWithIndexInSequence(sequenceIndex);
    // The holder publishes at once; a request it did not follow would never be seen later.
    if (selectedSequenceIndex() != sequenceIndex) {
        done(false);
        return;
    }
    waitForFrameSelection(sequenceIndex, std::move(done));
}

void SequenceIssueNavigator::navigateToIssue(const SequenceIssueRecord &issue)
{
    if (!issue.queryParams)
        return;
    const DatasetSequenceQueryParams &params = *issue.queryParams;
    const std::optional<int> frameIndex = issueIntegerParam(params, Param::preview);
    const std::optional<QUuid> target =
        issue.objectUid ? issue.objectUid : issueUuidParam(params, Param::cuboidTrackingUid);
    if (frameIndex && frameOutsideLoaded(*frameIndex))
        return;

    const QPointer<SequenceIssueNavigator> self(this);
    const auto activate = [self, objectUid = issue.objectUid, target](bool) {
        if (!self || !self->m_host.viewerShown())
            return;
        if (objectUid && self->m_host.knowsPolyline(*objectUid))
            self->m_host.isolateAndActivatePolyline(*objectUid);
        if (target && self->m_host.hasCuboidFigure(*target))
            self->m_host.activateCuboidFigure(*target);
    };
    if (frameIndex) {
        // Activation follows the frame step, after the camera and views below are restored.
        const auto deferred = [self, activate](bool reached) {
            if (self)
                QTimer::singleShot(0, self, [activate, reached] { activate(reached); });
        };
        m_host.askNavigation([self, target = *frameIndex, deferred](bool allowed) {
            if (self && allowed && self->selectedSequenceIndex() != target)
                self->goToFrameAndWait(target, deferred);
            else
                deferred(false);
        });
    }

    const auto x = issueNumberParam(params, Param::x);
    const auto y = issueNumberParam(params, Param::y);
    const auto z = issueNumberParam(params, Param::z);
    if (x || y || z)
        m_host.setCameraPosition(x, y, z);
    const auto pitch = issueNumberParam(params, Param::pitch);
    const auto yaw = issueNumberParam(params, Param::yaw);
    const auto roll = issueNumberParam(params, Param::roll);
    if (pitch || yaw || roll)
        m_host.setCameraRotation(pitch, roll, yaw);
    if (const auto mode = VisualizationModeToQueryParamsSerializer::fromQueryParamsString(
            params.value(Param::mode));
        mode && params.contains(Param::mode))
        m_host.applyVisualizationMode(*mode);
    if (const auto viewports = params.value(Param::canvasViewport)) {
        const CameraViewports parsed =
            ImageSpaceViewportsParamsSerializer::fromQueryParamString(*viewports);
        if (!parsed.isEmpty())
            m_host.replaceCameraViewports(parsed);
    }
}

void SequenceIssueNavigator::showCuboidGridFullScreen()
{
    if (!m_layout)
        return;
    // The grid window exists only for users allowed to see it; without it nothing is shown.
    const auto &state = m_layout->state();
    bool present = false;
    for (const auto &node : state.tray)
        present = present || (node && kestrum::common::multiWindowElementIdText(
                                          node->definition().elementId()) == kIssueCuboidGridId);
    std::function<bool(const MultiWindowTreeNodePtr &)> inTree =
        [&inTree](const MultiWindowTreeNodePtr &node) -> bool {
        if (!node)
            return false;
        if (node->isContentNode())
            return kestrum::common::multiWindowElementIdText(node->definition().elementId()) ==
                   kIssueCuboidGridId;
        for (std::size_t i = 0; i < node->childCount(); ++i)
            if (inTree(node->child(i)))
                return true;
        return false;
    };
    if (!present && !inTree(state.elements))
        return;
    m_layout->removeFromTrayByElementId(kIssueCuboidGridId);
    m_layout->enterFullScreen(kIssueCuboidGridId);
}

void SequenceIssueNavigator::restoreWindowFullScreen(const QString &cameraId)
{
    if (!m_layout)
        return;
    const auto &state = m_layout->state();
    std::optional<MultiWindowElementId> found = findCameraWindow(state.elements, cameraId);
    for (std::size_t i = 0; !found && i < state.tray.size(); ++i)
        found = findCameraWindow(state.tray[i], cameraId);
    if (!found)
        return;
    m_layout->removeFromTrayByElementId(*found);
    m_layout->enterFullScreen(*found);
}

void SequenceIssueNavigator::handleObjectWarningTap(int frameIndexInSequence,
                                                    const QUuid &trackingUid,
                                                    const std::optional<QString> &cameraId)
{
    if (frameOutsideLoaded(frameIndexInSequence))
        return;
    if (m_host.hasCuboidFigure(trackingUid) || !cameraId) {
        const QPointer<SequenceIssueNavigator> self(this);
        goToFrameAndWait(frameIndexInSequence, [self, trackingUid](bool) {
            if (!self || !self->m_host.viewerShown() || !self->m_host.hasCuboidFigure(trackingUid))
                return;
            self->m_host.activateCuboidFigure(trackingUid);
            self->showCuboidGridFullScreen();
            self->m_host.enterCuboidGridLayout();
        });
        return;
    }
    restoreWindowFullScreen(*cameraId);
    if (m_frames)
        m_frames->goToFrameWithIndexInSequence(frameIndexInSequence);
}

void SequenceIssueNavigator::handlePolylineWarningTap(int frameIndexInSequence,
                                                      const QUuid &polylineUid,
                                                      const std::optional<QString> &windowElementId)
{
    if (frameOutsideLoaded(frameIndexInSequence))
        return;
    const QPointer<SequenceIssueNavigator> self(this);
    goToFrameAndWait(frameIndexInSequence, [self, polylineUid, windowElementId](bool) {
        if (!self || !self->m_host.viewerShown())
            return;
        if (self->m_host.knowsPolyline(polylineUid))
            self->m_host.isolateAndActivatePolyline(polylineUid);
        if (windowElementId && self->m_layout)
            self->m_layout->removeFromTrayByElementId(*windowElementId);
    });
}

void SequenceIssueNavigator::deleteIssueWithConfirmation(const SequenceIssueRecord &issue,
                                                         const QWidget *context)
{
    const QPointer<SequenceIssueNavigator> self(this);
    (void)showDeleteConfirmationDialog(context, deleteIssueConfirmationTexts(context),
                                       [self, uid = issue.uid] {
                                           if (self)
                                               self->m_host.deleteIssue(uid);
                                       });
}

bool SequenceIssueNavigator::copyIssueLink(const SequenceIssueRecord &issue)
{
    const auto link = sequenceIssueLink(m_host.appBaseUrl(), m_host.issueNavigationPath(issue));
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!link || !clipboard) {
        m_host.showErrorNotification(QStringLiteral("Error"),
                                     QStringLiteral("Failed to copy issue link to clipboard"),
                                     std::chrono::milliseconds(0));
        return false;
    }
    clipboard->setText(*link);
    m_host.showSuccessNotification(QStringLiteral("Copied!"),
                                   QStringLiteral("Issue link copied to clipboard"));
    return true;
}

} // namespace halvane::sequences
