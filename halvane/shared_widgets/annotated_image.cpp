#include "halvane/shared_widgets/annotated_image.h"

#include "halvane/annotations/annotation_presentation.h"
#include "halvane/common/views/common_palette.h"
#include "halvane/common/widgets/progress/turning_arc.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/shared_widgets/annotated_image_canvas.h"
#include "halvane/shared_widgets/common_user_provider.h"
#include "halvane/shared_widgets/network_image_loader.h"

#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_network_image.h"
#include "kestrum_ui_kit/cards/ui_kit_web_video_thumbnail.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvane {

using kestrum::common::AnnotationKind;
using kestrum::common::AnnotationPtr;

namespace {

constexpr QRgb kLoadingGrey = 0xFFB8BABF;
constexpr int kLoadingSize = 28;
constexpr double kLoadingStroke = 3;
constexpr int kLoadingPadding = 60;
constexpr int kBrokenImagePadding = 32;
constexpr char32_t kImageSlashGlyph = 0xE1B7;
const QSize kDefaultVideoBox(640, 480);

QWidget *centred(QWidget *child, int padding)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

// An ordinary network image of the URL; when it fails, the broken-image mark.
QWidget *selfLoadingImage(const QString &url, QWidget *owner)
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("annotatedImageNetworkImage"));
    auto *stack = new QStackedLayout(holder);
    auto *image = new kestrum::ui_kit::UIKitNetworkImage(QUrl(url), false);
    stack->addWidget(image);
    auto *mark = new kestrum::ui_kit::UIKitGlyphView(
        kestrum::ui_kit::withFreeGlyph(kestrum::ui_kit::UIKitIcon::light(kImageSlashGlyph)), 24,
        kestrum::ui_kit::UIKitColor::getTextColorL600D400(owner));
    mark->setObjectName(QStringLiteral("annotatedImageBrokenImage"));
    QWidget *markBox = centred(mark, kBrokenImagePadding);
    stack->addWidget(markBox);
    auto &cache = kestrum::ui_kit::NetworkImageCache::of(owner);
    const QUrl target(url);
    const auto showBroken = [stack, markBox] { stack->setCurrentWidget(markBox); };
    if (cache.state(target) == kestrum::ui_kit::NetworkImageCache::State::failed) {
        showBroken();
    }
    QObject::connect(&cache, &kestrum::ui_kit::NetworkImageCache::failed, holder,
                     [target, showBroken](const QUrl &failed, const QString &) {
                         if (failed == target) {
                             showBroken();
                         }
                     });
    return holder;
}

} // namespace

AnnotatedImage::AnnotatedImage(QWidget *parent, NetworkImageLoader *loader)
    : QWidget(parent), m_loader(loader)
{
    setObjectName(QStringLiteral("annotatedImage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

AnnotatedImage::AnnotatedImage(AnnotatedImageParams params, QWidget *parent,
                               NetworkImageLoader *loader)
    : AnnotatedImage(parent, loader)
{
    m_params = std::move(params);
    m_drawn = drawnAnnotations(m_params.annotations, m_params.colorMode);
    start();
}

AnnotatedImage *AnnotatedImage::fromPreparedData(QString url,
                                                 std::vector<AnnotationDataWithColor> data,
                                                 std::optional<QRectF> focusRect,
                                                 std::vector<CropRangeConfig> cropRules,
                                                 QWidget *parent, NetworkImageLoader *loader)
{
    auto *view = new AnnotatedImage(parent, loader);
    view->m_params.url = std::move(url);
    view->m_params.focusRect = focusRect;
    view->m_params.cropRules = std::move(cropRules);
    view->m_paddedLoading = false;
    for (auto &item : data) {
        AnnotationDataWithColorAndChildLabels drawn;
        static_cast<AnnotationDataWithColor &>(drawn) = std::move(item);
        view->m_drawn.push_back(std::move(drawn));
    }
    view->start();
    return view;
}

AnnotatedImage::~AnnotatedImage()
{
    if (m_bloc == nullptr) {
        return;
    }
    // The queued request belongs to the loader; without it there is nothing to cancel.
    if (m_loader) {
        m_bloc->closeAndCancel();
    } else {
        m_bloc->close();
    }
}

std::vector<AnnotationDataWithColorAndChildLabels>
AnnotatedImage::drawnAnnotations(const std::vector<AnnotationPtr> &annotations,
                                 std::optional<kestrum::common::AnnotationColorMode> colorMode)
{
    annotations::AnnotationColorOptions options;
    options.colorMode = colorMode.value_or(kestrum::common::AnnotationColorMode::object);
    std::vector<AnnotationDataWithColorAndChildLabels> drawn;
    drawn.reserve(annotations.size());
    for (const AnnotationPtr &annotation : annotations) {
        if (!annotation || annotation->kind() == AnnotationKind::classification) {
            continue;
        }
        AnnotationDataWithColorAndChildLabels item;
        // The data lives as long as the annotation that holds it.
        item.data =
            std::shared_ptr<const kestrum::common::AnnotationData>(annotation, &annotation->data());
        item.color =
            QColor::fromRgba(annotations::AnnotationPresentation::getColor(*annotation, options));
        item.highlightMachineMade = false;
        item.defaultFillOpacity = 0;
        for (const AnnotationPtr &child : annotation->fields().children) {
            if (child && child->kind() == AnnotationKind::classification &&
                child->fields().status == kestrum::common::AnnotationStatus::accepted) {
                item.childLabels
                    << static_cast<const kestrum::common::Classification &>(*child).data().value;
            }
        }
        drawn.push_back(std::move(item));
    }
    return drawn;
}

std::optional<QStringList> AnnotatedImage::thumbnails() const
{
    return AnnotatedImageBloc::deriveThumbnailUrls(m_params.url, m_params.thumbnailUrls,
                                                   m_params.videoThumbnailUrl);
}

void AnnotatedImage::start()
{
    if (m_bloc != nullptr) {
        return;
    }
    if (!m_loader) {
        m_loader = NetworkImageLoader::of(this);
    }
    if (!m_loader) {
        // Not placed below the app's loader yet: the first show tries again.
        showState(AnnotatedImageState{});
        return;
    }
    m_bloc = new AnnotatedImageBloc(*m_loader, this);
    m_bloc->listen(this, [this](const AnnotatedImageState &state) { showState(state); });
    showState(m_bloc->state());
    m_bloc->add(AnnotatedImageNetworkImageRequested{m_params.url, thumbnails(), m_params.widgetSize,
                                                    !m_params.focusRect.has_value()});
}

void AnnotatedImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    start();
}

void AnnotatedImage::setParams(AnnotatedImageParams params)
{
    const bool sizeChanged = params.widgetSize != m_params.widgetSize;
    m_params = std::move(params);
    m_drawn = drawnAnnotations(m_params.annotations, m_params.colorMode);
    if (sizeChanged && m_bloc != nullptr) {
        m_bloc->add(AnnotateImageSizeChanged{m_params.url, thumbnails(), m_params.widgetSize});
    }
    if (m_shown && m_shown->kind == AnnotatedImageStateKind::success) {
        showState(*m_shown);
    }
}

AnnotatedImagePaintInput AnnotatedImage::paintInput(const QImage &image) const
{
    AnnotatedImagePaintInput input;
    input.image = image;
    input.annotations = m_drawn;
    input.annotationScale = m_params.annotationScale;
    input.user = CommonUserProvider::of(this);
    input.cropRules = m_params.cropRules;
    input.cropPolygonMask = m_params.cropPolygonMask;
    return input;
}

void AnnotatedImage::showState(const AnnotatedImageState &state)
{
    m_shown = state;
    switch (state.kind) {
    case AnnotatedImageStateKind::initial:
    case AnnotatedImageStateKind::loading: {
        if (m_content != nullptr &&
            m_content->objectName() == QLatin1String("annotatedImageLoading")) {
            return;
        }
        auto *arc = new common::TurningArc(kLoadingSize, kLoadingStroke, kLoadingStroke / 2,
                                           QColor::fromRgba(kLoadingGrey));
        QWidget *box = centred(arc, m_paddedLoading ? kLoadingPadding : 0);
        box->setObjectName(QStringLiteral("annotatedImageLoading"));
        replaceContent(box);
        return;
    }
    case AnnotatedImageStateKind::failure: {
        auto *label = new QLabel(textsFor(this).AnnotatedImageLoadingError());
        label->setObjectName(QStringLiteral("annotatedImageError"));
        label->setAlignment(Qt::AlignCenter);
        replaceContent(label);
        return;
    }
    case AnnotatedImageStateKind::useVideoThumbnail: {
        auto *video = new kestrum::ui_kit::UIKitWebVideoThumbnail(m_params.onVideoTap);
        video->setObjectName(QStringLiteral("annotatedImageVideoThumbnail"));
        QSize box = kDefaultVideoBox;
        if (m_params.originalImageSize) {
            box = m_params.originalImageSize->toSize();
        }
        video->setFixedSize(box);
        replaceContent(video);
        return;
    }
    case AnnotatedImageStateKind::useWidgetThatLoadsByItSelf:
        replaceContent(selfLoadingImage(state.url, this));
        return;
    case AnnotatedImageStateKind::success:
        break;
    }
    const bool hasThumbnails = [this] {
        const auto list = thumbnails();
        return list && !list->isEmpty();
    }();
    AnnotatedImageCanvas *canvas = nullptr;
    if (m_params.focusRect) {
        const double side = std::max(state.image.width(), state.image.height());
        canvas = new AnnotatedImageCanvas(
            CenterAnnotationImagePainter(paintInput(state.image), m_params.focusRect),
            QSizeF(side, side));
    } else {
        canvas = new AnnotatedImageCanvas(FullImagePainter(
            paintInput(state.image), m_params.url, m_params.originalImageSize, hasThumbnails));
    }
    replaceContent(canvas);
}

void AnnotatedImage::replaceContent(QWidget *content)
{
    if (m_content != nullptr) {
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    layout()->addWidget(content);
    updateGeometry();
}

QSize AnnotatedImage::sizeHint() const
{
    return m_content != nullptr ? m_content->sizeHint() : QWidget::sizeHint();
}

} // namespace halvane
