#include "halvane/datasets/sequences/view/popups/camera_window_popup_actions.h"

#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/view/popups/related_annotations_popup_sources.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_camera_popups.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_notifications.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_view.h"
#include "halvane/i18n/s.h"

#include <kestrum_common/annotations/annotation.h>
#include <kestrum_ui_kit/dialogs/ks_snackbar.h>

#include <QAction>

#include <algorithm>

namespace halvane::sequences {

using kestrum::common::AnnotationKind;
using kestrum::ui_kit::KsFeedbackVariant;

CameraWindowEditKind cameraWindowEditKindOf(const RelatedDatasetItemInfo &item)
{
    bool boxes = false;
    bool polygons = false;
    for (const auto &annotation : item.annotations) {
        if (!annotation)
            continue;
        boxes |= annotation->kind() == AnnotationKind::box;
        polygons |= annotation->kind() == AnnotationKind::polygon;
    }
    if (boxes == polygons)
        return CameraWindowEditKind::open;
    return boxes ? CameraWindowEditKind::boxes : CameraWindowEditKind::polygons;
}

CameraWindowEditChoice cameraWindowEditChoice(const RelatedDatasetItemInfo &item,
                                              CameraWindowEditKind kind,
                                              const std::vector<QUuid> &hidden)
{
    std::vector<const kestrum::common::Annotation *> shown;
    for (const auto &annotation : item.annotations) {
        if (!annotation)
            continue;
        const auto tracking = annotation->objectTrackingUid();
        if (!tracking || std::find(hidden.begin(), hidden.end(), *tracking) == hidden.end())
            shown.push_back(annotation.get());
    }
    if (shown.size() == 1)
        return {editableAnnotationRef(*shown.front()), true};
    if (kind == CameraWindowEditKind::open)
        return {};
    const AnnotationKind wanted =
        kind == CameraWindowEditKind::boxes ? AnnotationKind::box : AnnotationKind::polygon;
    for (const auto &annotation : item.annotations) {
        if (annotation && annotation->kind() == wanted)
            return {editableAnnotationRef(*annotation), false};
    }
    return {};
}

namespace {

// The page's catalogue when the window lies below a localization scope, else the current.
S cameraWindowPopupTexts(const QObject *context)
{
    const auto texts = S::maybeOf(context);
    return texts ? *texts : S::current();
}

} // namespace

bool hasPredefinedSegmentationLabels(const std::vector<SequenceKnownLabel> &knownLabels)
{
    return std::any_of(knownLabels.begin(), knownLabels.end(), [](const SequenceKnownLabel &label) {
        return label.code != 0 && label.code != 255;
    });
}

CameraWindowPopupActions::CameraWindowPopupActions(SequenceViewerWidget &viewer,
                                                   SequenceImageSpaceView &window)
    : QObject(&window), m_viewer(&viewer), m_window(window)
{
    const S texts = cameraWindowPopupTexts(&window);
    m_editAnnotations = new QAction(texts.cameraWindow_editAnnotations(), &window);
    m_editAnnotations->setObjectName(QStringLiteral("hv-camera-window-edit-annotations"));
    m_editAnnotations->setToolTip(m_editAnnotations->text());
    connect(m_editAnnotations, &QAction::triggered, this, [this] { onEditAnnotationsPressed(); });
    m_segmentImage = new QAction(texts.cameraWindow_segmentImage(), &window);
    m_segmentImage->setObjectName(QStringLiteral("hv-camera-window-segment-image"));
    m_segmentImage->setToolTip(m_segmentImage->text());
    connect(m_segmentImage, &QAction::triggered, this, [this] { (void)onSegmentImagePressed(); });
    window.addAction(m_segmentImage);
    window.addAction(m_editAnnotations);
}

void CameraWindowPopupActions::onEditAnnotationsPressed()
{
    if (!m_viewer || !m_viewer->popupHost())
        return;
    const S texts = cameraWindowPopupTexts(&m_window);
    const auto context = m_viewer->context();
    auto *related = context.relatedAnnotations;
    const auto items = related ? related->state().items
                               : decltype(RelatedImageSpaceDatasetAnnotationsCubitState::items){};
    if (items.inProgress) {
        kestrum::ui_kit::showKsSnackbar(&m_window,
                                        texts.feedback_imageWith3dOverlay_annotationsNotLoaded(),
                                        KsFeedbackVariant::warning);
        return;
    }
    if (items.hasError()) {
        kestrum::ui_kit::showKsSnackbar(&m_window,
                                        texts.feedback_imageWith3dOverlay_annotationsLoadFailed(),
                                        KsFeedbackVariant::error);
        return;
    }
    if (!items.hasData() || !*items.data) {
        kestrum::ui_kit::showKsSnackbar(&m_window,
                                        texts.feedback_imageWith3dOverlay_noAnnotationData(),
                                        KsFeedbackVariant::info);
        return;
    }
    const auto &image = m_window.shownImage();
    const RelatedDatasetItemInfo *item =
        image ? related->state().getRelatedItemInfoForImage(image->imageUrl) : nullptr;
    if (!item) {
        kestrum::ui_kit::showKsSnackbar(
            &m_window, texts.feedback_imageWith3dOverlay_noAnnotationDataForImage(),
            KsFeedbackVariant::error);
        return;
    }
    std::vector<QUuid> hidden;
    if (context.individualAnnotationsVisibility)
        hidden = context.individualAnnotationsVisibility->state().allHiddenTrackingUids();
    const CameraWindowEditChoice choice =
        cameraWindowEditChoice(*item, cameraWindowEditKindOf(*item), hidden);
    (void)m_viewer->popupHost()->popups().openAnnotationEditing(
        m_window.camera(), choice.annotation, choice.identified);
}

QCoro::Task<void> CameraWindowPopupActions::onSegmentImagePressed()
{
    if (m_segmenting || !m_viewer || !m_viewer->popupHost())
        co_return;
    m_segmenting = true;
    m_segmentImage->setEnabled(false);
    QPointer<CameraWindowPopupActions> self(this);
    const auto finish = [self] {
        if (!self)
            return;
        self->m_segmenting = false;
        self->m_segmentImage->setEnabled(true);
    };
    const S texts = cameraWindowPopupTexts(&m_window);
    if (!hasPredefinedSegmentationLabels(m_viewer->state().sequence().knownLabels())) {
        SequenceViewerNotifications::showErrorNotification(
            m_viewer, texts.semsegEditor_missingPredefinedLabels_message(),
            texts.semsegEditor_missingPredefinedLabels_title());
        finish();
        co_return;
    }
    auto *related = m_viewer->context().relatedAnnotations;
    const auto image = m_window.shownImage();
    const RelatedDatasetItemInfo *item =
        related && image ? related->state().getRelatedItemInfoForImage(image->imageUrl) : nullptr;
    if (!item) {
        kestrum::ui_kit::showKsSnackbar(&m_window, texts.cameraWindow_noRelatedImageItem(),
                                        KsFeedbackVariant::warning);
        finish();
        co_return;
    }
    QPointer<RelatedImageSpaceDatasetAnnotationsCubit> relatedGuard(related);
    co_await related->reloadItem(item->datasetItemUid);
    if (!self || !self->m_viewer || !relatedGuard) {
        finish();
        co_return;
    }
    if (!relatedGuard->state().getRelatedItemInfoForImage(image->imageUrl)) {
        kestrum::ui_kit::showKsSnackbar(&m_window,
                                        texts.cameraWindow_relatedImageItemRefreshFailed(),
                                        KsFeedbackVariant::error);
        finish();
        co_return;
    }
    QPointer<kestrum::ui_kit::KsDialogRoute> route =
        m_viewer->popupHost()->popups().openObjectMask(m_window.camera());
    if (!route) {
        finish();
        co_return;
    }
    // The entry stays disabled until the popup closes.
    connect(route, &QObject::destroyed, this, finish);
    connect(route, &kestrum::ui_kit::KsDialogRoute::closed, this, finish);
}

} // namespace halvane::sequences
