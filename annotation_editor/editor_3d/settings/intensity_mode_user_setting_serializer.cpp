#include "annotation_editor/editor_3d/settings/intensity_mode_user_setting_serializer.h"

#include "annotation_editor/editor_3d/visualization/rainbow_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/shader_number_text.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace annotation_editor {

namespace {

QString intensityColorHexText(const scene::Color &color)
{
    return QStringLiteral("%1%2%3")
        .arg(sceneChannelToByte(color.r), 2, 16, QLatin1Char('0'))
        .arg(sceneChannelToByte(color.g), 2, 16, QLatin1Char('0'))
        .arg(sceneChannelToByte(color.b), 2, 16, QLatin1Char('0'));
}

// A finite number within 0..100 (percent or lightness).
double parseIntensityPercentField(const QString &field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 100)
        throw std::invalid_argument("Invalid number in range: " + field.toStdString());
    return value;
}

scene::Color parseIntensityColorField(const QString &field)
{
    static const QRegularExpression sixHexDigits(QStringLiteral("^[0-9a-fA-F]{6}$"));
    if (!sixHexDigits.match(field).hasMatch())
        throw std::invalid_argument("Invalid colour in range: " + field.toStdString());
    return scene::Color::fromHex(field.toUInt(nullptr, 16));
}

LidarIntensityRange parseIntensityRange(const QString &part)
{
    const QStringList fields = part.split(QLatin1Char('|'));
    if (fields.size() != 4 && fields.size() != 6)
        throw std::invalid_argument("Cannot parse range (parts length is not 4 or 6): " +
                                    part.toStdString());
    LidarIntensityRange range;
    range.lowerBound = parseIntensityPercentField(fields[0]) / 100 * 255;
    range.upperBound = parseIntensityPercentField(fields[1]) / 100 * 255;
    range.lowerColor = parseIntensityColorField(fields[2]);
    range.upperColor = parseIntensityColorField(fields[3]);
    if (fields.size() == 6) {
        range.lowerLightness100 = parseIntensityPercentField(fields[4]);
        range.upperLightness100 = parseIntensityPercentField(fields[5]);
    } else {
        range.lowerLightness100 =
            RainbowVisualizationMode::fallbackLightness100MaxFromColor(range.lowerColor, true);
        range.upperLightness100 =
            RainbowVisualizationMode::fallbackLightness100MaxFromColor(range.upperColor, false);
    }
    return range;
}

} // namespace

QString
IntensityModeUserSettingSerializer::encodeToString(const std::vector<LidarIntensityRange> &ranges)
{
    QStringList parts;
    for (const auto &range : ranges) {
        parts << QStringList{fixedDecimalText(range.lowerBoundNormalized() * 100, 2),
                             fixedDecimalText(range.upperBoundNormalized() * 100, 2),
                             intensityColorHexText(range.lowerColor),
                             intensityColorHexText(range.upperColor),
                             QString::number(std::lround(range.lowerLightness100)),
                             QString::number(std::lround(range.upperLightness100))}
                     .join(QLatin1Char('|'));
    }
    return parts.join(QLatin1Char(':'));
}

std::optional<std::vector<LidarIntensityRange>>
IntensityModeUserSettingSerializer::decodeRangesFromString(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    try {
        std::vector<LidarIntensityRange> ranges;
        for (const QString &part : text->split(QLatin1Char(':')))
            ranges.push_back(parseIntensityRange(part));
        return ranges;
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        return std::nullopt;
    }
}

std::optional<std::vector<LidarIntensityRange>>
IntensityModeUserSettingSerializer::readFromPrefs(const kestrum::core::PreferencesStore &store)
{
    return decodeRangesFromString(store.getString(kKey));
}

void IntensityModeUserSettingSerializer::storeToPrefs(
    kestrum::core::PreferencesStore &store, const std::vector<LidarIntensityRange> &ranges)
{
    store.setString(kKey, encodeToString(ranges));
}

} // namespace annotation_editor
