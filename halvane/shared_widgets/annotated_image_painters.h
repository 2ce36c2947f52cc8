#pragma once

#include "halvane/shared_widgets/drawable_annotation_data.h"

#include "kestrum_common/users/common_user.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace halvane {

// One crop range rule of a dataset item: class names and the depth limit they get.
struct CropRangeConfig
{
    QStringList classes;
    double value = 0;
};

class AnnotationCroppingUtils final
{
public:
    // The largest rule value of the accepted child labels (class names compared lower-case;
    // a name shared by rules takes the largest value); none without rules or a value above 0.
    [[nodiscard]] static std::optional<double>
    cropDistanceForLabels(const QStringList &acceptedLabels,
                          const std::vector<CropRangeConfig> &rules);
};

// How the full painter maps full-resolution annotation coordinates onto the loaded picture.
struct FullImageMapping
{
    double scale = 1;
    double strokeWidth = 10;
};
[[nodiscard]] FullImageMapping fullImageMapping(double boxWidth,
                                                const std::optional<QSizeF> &originalImageSize);

// How the zoomed painter centres a focus rectangle in its box with a 10 % margin each side.
struct CenterMapping
{
    QPointF translation;
    double scale = 1;
    double strokeWidth = 10;
};
[[nodiscard]] CenterMapping centerMapping(QSizeF box, const QRectF &focus);

// What both painters share.
struct AnnotatedImagePaintInput
{
    QImage image;
    std::vector<AnnotationDataWithColorAndChildLabels> annotations;
    double annotationScale = 1;
    std::optional<kestrum::common::CommonUser> user;
    std::vector<CropRangeConfig> cropRules;
    std::optional<std::vector<QPointF>> cropPolygonMask;
};

// Paints the picture whole with its annotations scaled from full resolution. Without the
// original size, a thumbnail cannot be matched to full-resolution coordinates: annotations
// are not drawn and the fault is reported once per painter.
class FullImagePainter
{
public:
    FullImagePainter(AnnotatedImagePaintInput input, QString itemUrl,
                     std::optional<QSizeF> originalImageSize, bool hasThumbnailUrls);

    void paint(QPainter &canvas, QSizeF box);
    [[nodiscard]] int missingSizeReports() const { return m_missingSizeReports; }
    [[nodiscard]] QSizeF imageSize() const { return m_input.image.size(); }

private:
    AnnotatedImagePaintInput m_input;
    QString m_itemUrl;
    std::optional<QSizeF> m_originalImageSize;
    bool m_hasThumbnailUrls;
    int m_missingSizeReports = 0;
};

// Paints the picture zoomed onto a focus rectangle (in full-resolution pixels).
class CenterAnnotationImagePainter
{
public:
    CenterAnnotationImagePainter(AnnotatedImagePaintInput input, std::optional<QRectF> focusRect);
    void paint(QPainter &canvas, QSizeF box) const;

private:
    AnnotatedImagePaintInput m_input;
    std::optional<QRectF> m_focusRect;
};

} // namespace halvane
