#include "halvane/shared_widgets/annotated_image_painters.h"

#include "halvane/shared_widgets/annotation_drawer.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QHash>

#include <algorithm>

namespace halvane {

namespace {

constexpr double kReference = 1000;
constexpr double kBaseStroke = 10;

void drawAnnotations(QPainter &canvas, const AnnotatedImagePaintInput &input, double strokeWidth)
{
    for (const auto &annotation : input.annotations) {
        const auto crop =
            AnnotationCroppingUtils::cropDistanceForLabels(annotation.childLabels, input.cropRules);
        const auto config = kestrum::common::PolygonPaintConfig::withUser(false, input.user, crop,
                                                                          input.cropPolygonMask);
        AnnotationDrawer::drawUsingAnnotationDataWithColor(canvas, annotation, config,
                                                           input.annotationScale, strokeWidth);
    }
}

} // namespace

std::optional<double>
AnnotationCroppingUtils::cropDistanceForLabels(const QStringList &acceptedLabels,
                                               const std::vector<CropRangeConfig> &rules)
{
    if (rules.empty()) {
        return std::nullopt;
    }
    QHash<QString, double> table;
    for (const auto &rule : rules) {
        for (const QString &name : rule.classes) {
            const QString key = name.toLower();
            const auto found = table.find(key);
            if (found == table.end() || rule.value > *found) {
                table.insert(key, rule.value);
            }
        }
    }
    double best = 0;
    for (const QString &label : acceptedLabels) {
        const auto found = table.find(label.toLower());
        if (found != table.end() && *found > best) {
            best = *found;
        }
    }
    return best > 0 ? std::optional<double>(best) : std::nullopt;
}

FullImageMapping fullImageMapping(double boxWidth, const std::optional<QSizeF> &originalImageSize)
{
    QSizeF reference(kReference, kReference);
    if (originalImageSize && originalImageSize->width() > 0 && originalImageSize->height() > 0) {
        reference = *originalImageSize;
    }
    FullImageMapping mapping;
    mapping.scale = originalImageSize ? boxWidth / reference.width() : 1.0;
    mapping.strokeWidth =
        ((reference.width() / kReference + reference.height() / kReference) / 2) * kBaseStroke;
    return mapping;
}

CenterMapping centerMapping(QSizeF box, const QRectF &focus)
{
    CenterMapping mapping;
    const double margin = 0.2 * std::min(box.width(), box.height());
    mapping.scale =
        std::min((box.width() - margin) / focus.width(), (box.height() - margin) / focus.height());
    const double s = mapping.scale;
    mapping.translation = QPointF((box.width() - focus.width() * s) / 2 - focus.left() * s,
                                  (box.height() - focus.height() * s) / 2 - focus.top() * s);
    mapping.strokeWidth =
        ((focus.width() / kReference + focus.height() / kReference) / 2) * kBaseStroke;
    return mapping;
}

FullImagePainter::FullImagePainter(AnnotatedImagePaintInput input, QString itemUrl,
                                   std::optional<QSizeF> originalImageSize, bool hasThumbnailUrls)
    : m_input(std::move(input)), m_itemUrl(std::move(itemUrl)),
      m_originalImageSize(originalImageSize), m_hasThumbnailUrls(hasThumbnailUrls)
{}

void FullImagePainter::paint(QPainter &canvas, QSizeF box)
{
    canvas.drawImage(QPointF(0, 0), m_input.image);
    if (!m_originalImageSize && m_hasThumbnailUrls) {
        if (m_missingSizeReports == 0) {
            kestrum::telemetry::debugPrintAndCaptureMessage(
                QStringLiteral("Original image size not present in ") + m_itemUrl +
                QStringLiteral(". Not showing annotations"));
        }
        ++m_missingSizeReports;
        return;
    }
    const FullImageMapping mapping = fullImageMapping(box.width(), m_originalImageSize);
    canvas.save();
    canvas.scale(mapping.scale, mapping.scale);
    drawAnnotations(canvas, m_input, mapping.strokeWidth);
    canvas.restore();
}

CenterAnnotationImagePainter::CenterAnnotationImagePainter(AnnotatedImagePaintInput input,
                                                           std::optional<QRectF> focusRect)
    : m_input(std::move(input)), m_focusRect(focusRect)
{}

void CenterAnnotationImagePainter::paint(QPainter &canvas, QSizeF box) const
{
    canvas.save();
    if (!m_focusRect || m_focusRect->width() <= 0 || m_focusRect->height() <= 0) {
        if (m_input.image.width() > 0) {
            const double s = box.width() / m_input.image.width();
            canvas.scale(s, s);
        }
        canvas.drawImage(QPointF(0, 0), m_input.image);
        canvas.restore();
        return;
    }
    const CenterMapping mapping = centerMapping(box, *m_focusRect);
    canvas.translate(mapping.translation);
    canvas.scale(mapping.scale, mapping.scale);
    canvas.drawImage(QPointF(0, 0), m_input.image);
    drawAnnotations(canvas, m_input, mapping.strokeWidth);
    canvas.restore();
}

} // namespace halvane
