#include "halvane/datasets/sequences/view/popups/semseg_editor_popup_frames_view.h"

#include "halvane/datasets/sequences/view/popups/popup_close_button.h"

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/lidar/lidar_frame.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_core/utils/production_print.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace halvane::sequences {

using kestrum::common::LidarCameraImage;

namespace {

const LidarCameraImage *semsegFrameImage(const kestrum::common::LidarFrame &frame,
                                         const kestrum::common::CameraSensorId &sensorId)
{
    for (const auto &image : frame.data.cameraImages)
        if (image.sensorId == sensorId)
            return &image;
    return nullptr;
}

} // namespace

SemsegEditorPopupFramesView::SemsegEditorPopupFramesView(
    kestrum::common::FrameSelectionAndVisibilityControllerCubit &frames,
    SemsegEditorPopupSource &source, kestrum::common::CameraSensorId sensorId,
    std::function<void()> close, QWidget *parent)
    : QWidget(parent), m_frames(&frames), m_source(source), m_sensorId(std::move(sensorId)),
      m_close(std::move(close))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-semseg-editor-popup"));
    m_body = createSequencePopupColumn(
        *this, QStringLiteral("hv-datasets-sequences-semseg-editor-popup-close"), [this] {
            if (m_close)
                m_close();
        });
    connect(&frames, &kestrum::core::StateHolder::stateChanged, this, [this] { onFrameChanged(); });
    connect(&m_source, &SemsegEditorPopupSource::changed, this, [this] { rebuild(); });
    const auto &frame = frames.state().selectedFrameState.frame();
    m_frameIndex = frame ? std::optional(frame->frameKey.index) : std::nullopt;
    rebuild();
}

void SemsegEditorPopupFramesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kestrum::ui_kit::UIKitColor::getAppCanvasColor(this));
}

QString SemsegEditorPopupFramesView::shownMessage() const
{
    return m_message ? m_message->text() : QString();
}

void SemsegEditorPopupFramesView::onFrameChanged()
{
    if (!m_frames)
        return;
    const auto &frame = m_frames->state().selectedFrameState.frame();
    const std::optional<std::int64_t> index =
        frame ? std::optional(frame->frameKey.index) : std::nullopt;
    if (index == m_frameIndex)
        return;
    m_frameIndex = index;
    // The editor always works on the current item: a new frame reloads its image's item.
    if (frame)
        if (const LidarCameraImage *image = semsegFrameImage(*frame, m_sensorId))
            if (const auto item = m_source.relatedItemUid(image->imageUrl))
                m_source.reloadItem(*item);
    rebuild();
}

void SemsegEditorPopupFramesView::showBody(QWidget *body)
{
    clearSequencePopupBody(*m_body);
    m_message = nullptr;
    m_editor = nullptr;
    m_editorKey.clear();
    if (body)
        m_body->addWidget(body, 1);
}

void SemsegEditorPopupFramesView::rebuild()
{
    const auto &frame = m_frames ? m_frames->state().selectedFrameState.frame()
                                 : std::optional<kestrum::common::LidarFrame>();
    const LidarCameraImage *image = frame ? semsegFrameImage(*frame, m_sensorId) : nullptr;
    const SemsegRelatedItemState related =
        image ? m_source.relatedState(image->imageUrl) : SemsegRelatedItemState{};
    const SemsegFrameContent content =
        semsegFrameContent(frame.has_value(), image, m_sensorId, related);
    if (content.kind == SemsegFrameContentKind::editor) {
        const QUuid item = *m_source.relatedItemUid(image->imageUrl);
        const QString key = item.toString(QUuid::WithoutBraces) + QLatin1Char('-') +
                            QString::number(m_source.relatedItemFingerprint(image->imageUrl));
        if (m_editor && key == m_editorKey)
            return;
        kestrum::core::productionPrint(semsegCoordinatorTraceLine(
            frame->frameKey.index, m_sensorId, item,
            m_source.relatedItemFingerprint(image->imageUrl), image->imageUrl));
        showBody(nullptr);
        m_editor = m_source.createEditor(*frame, *image, item, this);
        m_editorKey = key;
        if (m_editor)
            m_body->addWidget(m_editor, 1);
        return;
    }
    showBody(nullptr);
    m_message = new QLabel(
        content.kind == SemsegFrameContentKind::loading ? QString() : content.message, this);
    m_message->setObjectName(QStringLiteral("hv-datasets-sequences-semseg-editor-popup-message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setFont(kestrum::ui_kit::UIKitTheme::ksBodySmall().font);
    m_body->addWidget(m_message, 1);
}

} // namespace halvane::sequences
