#include "halvane/common/query_params/rect_query_param_serializer.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QStringList>

#include <cmath>

namespace halvane {

QString RectQueryParamSerializer::toQueryParamValueString(const QRectF &rect)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(rect.left(), 0, 'f', 3)
        .arg(rect.top(), 0, 'f', 3)
        .arg(rect.right(), 0, 'f', 3)
        .arg(rect.bottom(), 0, 'f', 3);
}

std::optional<QRectF>
RectQueryParamSerializer::fromStringFailSafe(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(':'));
    if (parts.size() < 4) {
        kestrum::telemetry::debugPrintException(
            QStringLiteral("RectQueryParamSerializer: expected 4 numbers in \"%1\"").arg(*text));
        return std::nullopt;
    }
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toDouble(&ok);
        // Infinite or not-a-number coordinates would poison every later geometry computation.
        if (!ok || !std::isfinite(values[i])) {
            kestrum::telemetry::debugPrintException(
                QStringLiteral("RectQueryParamSerializer: \"%1\" is not a number").arg(parts[i]));
            return std::nullopt;
        }
    }
    return QRectF(QPointF(values[0], values[1]), QPointF(values[2], values[3]));
}

} // namespace halvane
