#include "halvane/datasets/sequences/page/routed/sequence_viewer_widget_host.h"

#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_labels.h"
#include "halvane/datasets/sequences/page/sequence_page_access.h"
#include "halvane/datasets/sequences/view/listeners/sequence_secondary_listeners.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/shell/route_page_frame.h"
#include "halvane/shared_widgets/shared_texture_pool.h"
#include "halvane/users/current_user_bloc.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "kestrum_common/users/user_access_rights.h"

#include <QPointer>

namespace halvane::sequences {

SequenceViewerHostFactory sequenceViewerWidgetHost(SequenceViewerWidgetHostServices services)
{
    return [services = std::move(services)](const SequenceViewerHostInputs &inputs,
                                            QWidget *parent) -> QWidget * {
        if (!inputs.sequence)
            return new QWidget(parent);
        // The app's texture pool takes the frames' GPU image links while the viewer asks so.
        if (auto *pool = dynamic_cast<SharedTexturePool *>(services.viewer.texturePool))
            pool->useGpuUrls = inputs.configuration.config.useGpuTextures;
        SequenceViewerWidget::Options options;
        options.services = services.viewer;
        if (!options.services.sequenceRepository)
            options.services.sequenceRepository = services.sequenceRepository;
        options.relatedAnnotations = services.relatedAnnotations;
        options.with3dCanvas = services.with3dCanvas;
        const std::optional<kestrum::api::User> user =
            services.currentUser ? services.currentUser->state().currentUser() : std::nullopt;
        const bool staff = user && kestrum::common::user_access::isStaff(*user);
        options.environment.user.signedIn = user.has_value();
        options.environment.user.coworker = user && isCoworker(*user);
        options.environment.user.staff = staff;
        if (services.viewer.viewer3dSettings) {
            if (const auto ego = services.viewer.viewer3dSettings->getEgoVisualizationMode())
                options.environment.savedEgoVisualizationMode = egoVisualizationModeText(*ego);
        }
        options.environment.cameraCalibrationRepository = services.cameraCalibrationRepository;
        if (inputs.pageMode)
            options.environment.pageMode = inputs.pageMode->state().currentMode;
        options.frameData.trackEvent = services.trackEvent;
        options.frameData.webOrigin = services.webOrigin;
        options.frameData.sequenceRepository = services.sequenceRepository;
        options.frameData.labelsLoader = inputs.labelsLoader;
        options.frameData.timeTracking = inputs.timeTracking;
        // Staff see the newer ego vehicle model.
        options.frameData.newerEgoModelUser = staff;
        QPointer<SequenceDetailsPageModeCubit> pageMode(inputs.pageMode);
        const DatasetSequenceDetailPageMode opened = options.environment.pageMode;
        options.frameData.pageMode = [pageMode, opened] {
            return pageMode ? pageMode->state().currentMode : opened;
        };
        // The page frame's shortcut help lists the viewer's keys while it is shown.
        options.shortcuts = RoutePageFrame::shortcutsOf(parent);
        options.annotationHistory = inputs.history;
        options.cuboidEditor = inputs.cuboidEditor;
        options.occlusionTruncation = inputs.occlusionTruncation;
        auto made = std::make_shared<QPointer<SequenceViewerWidget>>();
        options.regions = sequencePageViewerRegions(inputs, services.currentUser, made,
                                                    services.openIssueForm, services.issueServices);
        options.listeners.pageMode = inputs.pageMode;
        QPointer<users::CurrentUserBloc> currentUser(services.currentUser);
        const auto status = inputs.sequence->fields().status;
        options.listeners.labelsShown = [currentUser, status] {
            const std::optional<kestrum::api::User> signedIn =
                currentUser ? currentUser->state().currentUser() : std::nullopt;
            return shouldDisplaySequenceLabels(signedIn ? &*signedIn : nullptr, status);
        };
        options.listeners.sceneTextureOf = &sequencePageSceneTextureOf;
        options.windows.pageMode = inputs.pageMode;
        options.windows.labelsLoader = inputs.labelsLoader;
        options.windows.debug = services.debug;
        options.windows.onGroundSubmitted =
            sequencePageGroundSubmitted(made, services.sequenceRepository);
        options.makeCalibrationSaving = sequencePageCalibrationSaving(
            services.sequenceRepository, services.bulkEditionRepository);
        auto *viewer = new SequenceViewerWidget(inputs.sequence, inputs.configuration,
                                                std::move(options), parent);
        viewer->setObjectName(QStringLiteral("hv-sequence-viewer"));
        *made = viewer;
        // The viewer's first build starts the page's labels loader on the label files of the
        // frames it uses.
        if (inputs.labelsLoader) {
            const bool mayDisplayLabels = shouldDisplaySequenceLabels(
                user ? &*user : nullptr, inputs.sequence->fields().status);
            startSequenceViewerLabels(
                *inputs.labelsLoader,
                sequenceViewerLabelFiles(*inputs.sequence, inputs.configuration, mayDisplayLabels));
        }
        return viewer;
    };
}

} // namespace halvane::sequences
