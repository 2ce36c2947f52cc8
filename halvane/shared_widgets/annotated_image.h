#pragma once

#include "halvane/shared_widgets/annotated_image_bloc.h"
#include "halvane/shared_widgets/annotated_image_painters.h"

#include "kestrum_common/annotations/annotation.h"
#include "kestrum_common/annotations/annotation_color_mode.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvane {

class NetworkImageLoader;

// What an annotated image shows: an item's picture and the annotations drawn on it.
struct AnnotatedImageParams
{
    std::vector<kestrum::common::AnnotationPtr> annotations;
    std::optional<std::vector<QPointF>> cropPolygonMask;
    std::vector<CropRangeConfig> cropRules;
    QString url;
    // Divides every stroke width.
    double annotationScale = 1;
    std::optional<kestrum::common::AnnotationColorMode> colorMode;
    // In full-resolution image pixels; when given, the view zooms onto it.
    std::optional<QRectF> focusRect;
    std::function<void()> onVideoTap;
    // Full-resolution size of the item image.
    std::optional<QSizeF> originalImageSize;
    std::optional<QStringList> thumbnailUrls;
    std::optional<QString> videoThumbnailUrl;
    // The space the image is shown in (its width or longest side), in logical pixels.
    std::optional<double> widgetSize;
};

// A dataset item's picture with its annotations, in cards, grids, rolls and previews. It runs
// an AnnotatedImageBloc on the app's NetworkImageLoader and shows, by state, a loading
// indicator, an error text, a video thumbnail, a plain network image, or the picture painted
// with its annotations (whole, or zoomed onto a focus rectangle).
//
// The painted picture keeps its box (the loaded image's size, or a square of its longer side
// when zoomed) as size hint; a widget laid out at another size shows the box scaled to fit,
// centred.
class AnnotatedImage final : public QWidget
{
    Q_OBJECT

public:
    // Without an explicit loader the one provided above `parent` is used; the view then starts
    // when it is first shown if it had no parent yet.
    explicit AnnotatedImage(AnnotatedImageParams params, QWidget *parent = nullptr,
                            NetworkImageLoader *loader = nullptr);
    // Prepared annotation data drawn unchanged (one annotation zoomed in, for result previews):
    // annotation scale 1, no thumbnails, no sizes, no crop polygon mask, unpadded loading.
    static AnnotatedImage *fromPreparedData(QString url, std::vector<AnnotationDataWithColor> data,
                                            std::optional<QRectF> focusRect,
                                            std::vector<CropRangeConfig> cropRules,
                                            QWidget *parent = nullptr,
                                            NetworkImageLoader *loader = nullptr);
    ~AnnotatedImage() override;

    // New parameters for the same view. Only a different widgetSize asks for another picture;
    // new annotations are simply painted, and a new URL is not loaded.
    void setParams(AnnotatedImageParams params);

    // Prepared drawing data: every annotation that is not a classification, coloured by the
    // colour mode, with the values of its accepted classification children as labels.
    [[nodiscard]] static std::vector<AnnotationDataWithColorAndChildLabels>
    drawnAnnotations(const std::vector<kestrum::common::AnnotationPtr> &annotations,
                     std::optional<kestrum::common::AnnotationColorMode> colorMode);

    [[nodiscard]] AnnotatedImageBloc *bloc() const { return m_bloc; }
    // The widget shown for the current state (loading, error, video, network image, canvas).
    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    AnnotatedImage(QWidget *parent, NetworkImageLoader *loader);
    void start();
    void showState(const AnnotatedImageState &state);
    void replaceContent(QWidget *content);
    [[nodiscard]] std::optional<QStringList> thumbnails() const;
    [[nodiscard]] AnnotatedImagePaintInput paintInput(const QImage &image) const;

    AnnotatedImageParams m_params;
    std::vector<AnnotationDataWithColorAndChildLabels> m_drawn;
    bool m_paddedLoading = true;
    QPointer<NetworkImageLoader> m_loader;
    AnnotatedImageBloc *m_bloc = nullptr;
    QWidget *m_content = nullptr;
    std::optional<AnnotatedImageState> m_shown;
};

} // namespace halvane
