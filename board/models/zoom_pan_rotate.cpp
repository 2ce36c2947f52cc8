#include "board/models/zoom_pan_rotate.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <cmath>

namespace board {
namespace {

// A double as the log line shows it: whole numbers keep one decimal ("0.0", "-2.0").
QString zoomPanRotateScaleText(double value)
{
    QString text = QString::number(value, 'g', 17);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) &&
        !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

ZoomPanRotate::ZoomPanRotate(const ZoomPanRotateParams &params)
    : m_scale(params.scale), m_focalPoint(params.focalPoint), m_translation(params.translation)
{
    if (!std::isfinite(m_scale) || m_scale <= 0.0) {
        kestrum::telemetry::debugPrintException(QStringLiteral("Scale is 0 or less: ") +
                                                zoomPanRotateScaleText(m_scale) +
                                                QStringLiteral(". Setting it to 1.0"));
        m_scale = 1.0;
    }
}

bool ZoomPanRotate::operator==(const ZoomPanRotate &other) const
{
    return m_rotation == other.m_rotation && m_scale == other.m_scale &&
           m_focalPoint == other.m_focalPoint && m_translation == other.m_translation;
}

} // namespace board
