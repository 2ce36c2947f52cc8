#include "halvane/datasets/sequences/page/sequence_frames_overview.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"

#include "kestrum_binary/typed_array.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFloat16>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace halvane::sequences {

namespace {

// Metres around the sensor that the overview shows.
constexpr double kOverviewRange = 60.0;
// Most points drawn; larger frames are thinned evenly.
constexpr std::size_t kOverviewMaxPoints = 200'000;

double overviewCoordinate(const kestrum::binary::TypedArray &points, qint64 index)
{
    using kestrum::binary::KestrumBinaryType;
    const std::byte *data = points.data();
    switch (points.type()) {
    case KestrumBinaryType::float16LikeArray: {
        qfloat16 value;
        std::memcpy(&value, data + index * 2, 2);
        return static_cast<double>(value);
    }
    case KestrumBinaryType::float32Array: {
        float value;
        std::memcpy(&value, data + index * 4, 4);
        return value;
    }
    case KestrumBinaryType::float64Array: {
        double value;
        std::memcpy(&value, data + index * 8, 8);
        return value;
    }
    default:
        break;
    }
    return std::nan("");
}

} // namespace

SequenceFramesOverview::SequenceFramesOverview(int frameIndex, QWidget *parent)
    : QWidget(parent), m_frameIndex(frameIndex)
{
    setObjectName(QStringLiteral("hv-sequence-frames-overview"));
    setMinimumSize(200, 200);
}

void SequenceFramesOverview::setLoaderState(const LidarSequenceDataLoaderState &state)
{
    const auto &frames = state.lidarSequenceData.frames();
    m_loadedFrames = 0;
    for (const auto &frame : frames) {
        if (frame.data.points)
            ++m_loadedFrames;
    }
    m_totalFrames = static_cast<int>(frames.size());
    // The asked frame once it is in, else the first frame that is.
    const kestrum::common::LidarFrame *shown = nullptr;
    for (const auto &frame : frames) {
        if (!frame.data.points)
            continue;
        if (!shown || frame.index == m_frameIndex)
            shown = &frame;
        if (frame.index == m_frameIndex)
            break;
    }
    if (!shown || (m_shownFrame == shown->index && !m_points.empty()))
        return update();
    m_shownFrame = shown->index;
    const auto &points = *shown->data.points;
    m_pointCount = points.length() / 3;
    m_points.clear();
    const qint64 step = std::max<qint64>(1, m_pointCount / static_cast<qint64>(kOverviewMaxPoints));
    for (qint64 point = 0; point < m_pointCount; point += step) {
        const double x = overviewCoordinate(points, point * 3);
        const double y = overviewCoordinate(points, point * 3 + 1);
        if (std::isfinite(x) && std::isfinite(y) && std::abs(x) <= kOverviewRange &&
            std::abs(y) <= kOverviewRange)
            m_points.emplace_back(x, y);
    }
    m_cache = {};
    update();
}

void SequenceFramesOverview::resizeEvent(QResizeEvent *)
{
    m_cache = {};
}

// The points fill a square of 2 x kOverviewRange metres centred on the sensor, x to the
// right and y up; the caption sits in the top-left corner.
void SequenceFramesOverview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kestrum::ui_kit::UIKitColor::getAppCanvasColor(this));
    if (m_cache.isNull() && !m_points.empty()) {
        const qreal ratio = devicePixelRatioF();
        m_cache = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        QPainter points(&m_cache);
        const double side = std::min(width(), height());
        const double scale = side / (2 * kOverviewRange);
        const QPointF centre(width() / 2.0, height() / 2.0);
        QColor colour = kestrum::ui_kit::UIKitColor::getPrimary1(this);
        points.setPen(QPen(colour, 1.2));
        for (const QPointF &point : m_points)
            points.drawPoint(centre + QPointF(point.x() * scale, -point.y() * scale));
    }
    if (!m_cache.isNull())
        painter.drawImage(QPointF(0, 0), m_cache);
    const kestrum::ui_kit::TextStyle &caption = kestrum::ui_kit::UIKitTheme::ksBodySmall();
    painter.setFont(caption.font);
    painter.setPen(kestrum::ui_kit::UIKitColor::getTextColor(this));
    painter.drawText(rect().adjusted(12, 8, -12, -8), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("#%1 \u00B7 %2 / %3 \u00B7 %4")
                         .arg(m_shownFrame.value_or(0))
                         .arg(m_loadedFrames)
                         .arg(m_totalFrames)
                         .arg(m_pointCount));
}

} // namespace halvane::sequences
