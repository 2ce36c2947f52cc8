#include "halvane/datasets/sequences/view/popups/annotation_editing_popup_frames_coordinator.h"

#include "halvane/datasets/sequences/view/popups/popup_close_button.h"
#include "halvane/datasets/sequences/view/popups/semseg_pixel_counts.h"

#include <annotation_editor/editor/editor_cubit.h>
#include <annotation_editor/editor_actions/editor_action_config.h>
#include <annotation_editor/lidar/bloc/lidar_annotation_projection_visibility_editor_action_cubit.h>

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/polygon/polyline2d.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "platform/console/console_print.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvane::sequences {

using kestrum::common::FrameSelectionAndVisibilityControllerCubit;

AnnotationEditingPopupFramesCoordinator::AnnotationEditingPopupFramesCoordinator(
    FrameSelectionAndVisibilityControllerCubit &frames, AnnotationEditingPopupSource &source,
    kestrum::common::CameraSensorId sensorId, std::optional<EditableAnnotationRef> annotation,
    bool annotationIdentified, std::function<void()> close, QWidget *parent)
    : QWidget(parent), m_frames(&frames), m_source(source), m_sensorId(std::move(sensorId)),
      m_annotation(std::move(annotation)), m_annotationIdentified(annotationIdentified),
      m_close(std::move(close)),
      m_projectionVisibility(
          std::make_unique<
              annotation_editor::LidarAnnotationProjectionVisibilityEditorActionCubit>())
{
    setObjectName(QStringLiteral("hv-datasets-sequences-annotation-editing-popup"));
    m_projection = new AnnotationProjectionRenderer(
        *m_projectionVisibility,
        [this](const QUuid &trackingUid, const kestrum::common::LidarFrameKey &frame,
               ProjectionImageSize size, const kestrum::common::LidarCameraImage &image) {
            return m_source.project3dFigure(trackingUid, frame, size, image);
        },
        this);
    m_body = createSequencePopupColumn(
        *this, QStringLiteral("hv-datasets-sequences-annotation-editing-popup-close"), [this] {
            if (m_close)
                m_close();
        });
    connect(&m_source, &AnnotationEditingPopupSource::changed, this, [this] { rebuild(); });
    connect(&frames, &kestrum::core::StateHolder::stateChanged, this, [this] {
        const auto &frame = m_frames->state().selectedFrameState.frame();
        const std::optional<std::int64_t> index =
            frame ? std::optional(frame->frameKey.index) : std::nullopt;
        if (index == m_shownFrameIndex)
            return;
        m_projection->forgetFrame();
        rebuild();
    });
    rebuild();
}

AnnotationEditingPopupFramesCoordinator::~AnnotationEditingPopupFramesCoordinator()
{
    m_projectionVisibility->close();
}

QString AnnotationEditingPopupFramesCoordinator::shownMessage() const
{
    return m_message ? m_message->text() : QString();
}

void AnnotationEditingPopupFramesCoordinator::clearBody()
{
    clearSequencePopupBody(*m_body);
    m_message = nullptr;
    m_content = nullptr;
    m_contentKey = QUuid();
}

void AnnotationEditingPopupFramesCoordinator::showMessage(const QString &text)
{
    clearBody();
    m_message = new QLabel(text, this);
    m_message->setObjectName(
        QStringLiteral("hv-datasets-sequences-annotation-editing-popup-message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFont(kestrum::ui_kit::UIKitTheme::ksBodySmall().font);
    m_body->addWidget(m_message, 1);
}

void AnnotationEditingPopupFramesCoordinator::rebuild()
{
    switch (m_source.status()) {
    case AnnotationEditingPopupSource::Status::loading:
        showMessage(QStringLiteral("Loading annotations"));
        return;
    case AnnotationEditingPopupSource::Status::error:
        showMessage(QStringLiteral("Failed to load annotations\n") + m_source.errorText());
        return;
    case AnnotationEditingPopupSource::Status::noValue:
        showMessage(QStringLiteral("No 2d annotations in dataset"));
        return;
    case AnnotationEditingPopupSource::Status::loaded:
        break;
    }
    const auto &selected =
        m_frames ? m_frames->state().selectedFrameState : kestrum::common::SelectedFrameState();
    const auto &frame = selected.frame();
    m_shownFrameIndex = frame ? std::optional(frame->frameKey.index) : std::nullopt;
    if (!frame) {
        clearBody();
        auto *button = new QPushButton(QString::fromLatin1(kEditingPopupNoFrameText), this);
        button->setObjectName(
            QStringLiteral("hv-datasets-sequences-annotation-editing-popup-no-frame-close-button"));
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, [this] {
            if (m_close)
                m_close();
        });
        m_body->addWidget(button, 1, Qt::AlignCenter);
        return;
    }
    m_tracker.onFrameShown(frame->frameKey);
    const kestrum::common::LidarCameraImage *image = nullptr;
    for (const auto &candidate : frame->data.cameraImages)
        if (candidate.sensorId == m_sensorId)
            image = &candidate;
    if (!image) {
        showMessage(editingPopupCameraNotFoundText(selected.currentFrameIndexInTimeline(),
                                                   static_cast<int>(frame->frameKey.index),
                                                   kestrum::common::strUid(m_sensorId)));
        return;
    }
    m_projection->setCameraImage(*image, frame->frameKey);
    m_projection->tryRender();
    const auto item = m_source.relatedItemForImage(image->imageUrl);
    if (!item) {
        showMessage(QString::fromLatin1(kEditingPopupNoAnnotationsText));
        return;
    }
    const AnnotationEditMatch match = matchAnnotationToEdit(m_annotation, item->annotations);
    if (m_annotation && !match.annotation) {
        showMessage(QString::fromLatin1(kEditingPopupNoMatchText));
        return;
    }
    const QUuid key = match.annotation ? match.annotation->uid : item->itemUid;
    if (m_content && key == m_contentKey)
        return;
    clearBody();
    AnnotationEditingContentRequest request;
    request.itemUid = item->itemUid;
    request.imageUrl = image->imageUrl;
    request.annotation = match.annotation;
    request.selectAnnotation = match.exact && m_annotationIdentified;
    request.animateEntrance = !m_tracker.navigatedAwayFromInitialFrame();
    request.editorActions.push_back(m_projectionVisibility->buildEditorActionConfig());
    const QString imageUrl = image->imageUrl;
    QPointer<AnnotationEditingPopupFramesCoordinator> self(this);
    request.onEditorCreated = [self](annotation_editor::EditorCubit &editor) {
        if (self)
            self->m_projection->setEditor(&editor);
    };
    request.onMediaLoaded = [self, imageUrl](std::optional<ProjectionImageSize> size) {
        if (self)
            self->onMediaLoaded(size, imageUrl);
    };
    m_content = m_source.createContent(request, this);
    m_contentKey = key;
    if (m_content)
        m_body->addWidget(m_content, 1);
}

void AnnotationEditingPopupFramesCoordinator::onMediaLoadedWithoutInfo(const QString &imageUrl)
{
    platform::debugPrint(QStringLiteral("Input media loaded but no media info returned. Url: ") +
                         imageUrlPathForLog(imageUrl));
}

void AnnotationEditingPopupFramesCoordinator::onMediaLoaded(std::optional<ProjectionImageSize> size,
                                                            const QString &imageUrl)
{
    if (!size) {
        onMediaLoadedWithoutInfo(imageUrl);
        return;
    }
    m_projection->setImageSize(*size);
    m_projection->tryRender();
}

} // namespace halvane::sequences
