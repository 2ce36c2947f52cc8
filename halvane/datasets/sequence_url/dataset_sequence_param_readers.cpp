#include "halvane/datasets/sequence_url/dataset_sequence_param_readers.h"

#include "halvane/datasets/sequence_url/dataset_sequence_query_params_utils.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QRegularExpression>

namespace halvane::sequence_param_readers {

namespace {

using P = DatasetSequenceQueryParam;

std::optional<double> number(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint64> integer(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QUuid> uuid(const std::optional<QString> &text)
{
    static const QRegularExpression canonical(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (!text || !canonical.match(*text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(*text);
}

// Every element an integer, else nothing; `failure` is told about the bad value.
std::optional<QList<int>> integerList(const std::optional<QString> &text,
                                      const QString &failurePrefix, bool capture)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QList<int> values;
    for (const QString &piece : text->split(QLatin1Char(','))) {
        bool ok = false;
        const int value = piece.trimmed().toInt(&ok);
        if (!ok) {
            if (capture)
                kestrum::telemetry::debugPrintAndCaptureException(failurePrefix + *text);
            else
                kestrum::telemetry::debugPrintException(failurePrefix + *text);
            return std::nullopt;
        }
        values.append(value);
    }
    return values;
}

std::optional<std::array<double, 3>> triple(const DatasetSequenceQueryParams &params, P a, P b, P c)
{
    if (!params.contains(a) || !params.contains(b) || !params.contains(c))
        return std::nullopt;
    return std::array<double, 3>{number(params.value(a)).value_or(0.0),
                                 number(params.value(b)).value_or(0.0),
                                 number(params.value(c)).value_or(0.0)};
}

std::optional<bool> isTrue(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return text->toLower() == QLatin1String("true");
}

} // namespace

void reportParseFailure(const DatasetSequenceQueryParams &params)
{
    kestrum::telemetry::debugPrintAndCaptureException(
        QStringLiteral("Failed to parse query params: ") + params.toText());
}

std::optional<std::array<double, 3>>
parseCameraPositionFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return triple(params, P::x, P::y, P::z);
}

std::optional<std::array<double, 3>>
parseCameraRotationFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return triple(params, P::pitch, P::yaw, P::roll);
}

std::optional<QList<int>>
parseAssignableLabelsFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return integerList(params.value(P::classes),
                       QStringLiteral("Failed to parse assignable labels from query params: "),
                       true);
}

QSet<int> parseLockedLabelsFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto list =
        integerList(params.value(P::lockedClasses),
                    QStringLiteral("Failed to parse locked labels from query params: "), false);
    return list ? QSet<int>(list->begin(), list->end()) : QSet<int>{};
}

QList<int> parseVisibleLabelsFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return integerList(params.value(P::visibleClasses),
                       QStringLiteral("Failed to parse visible labels from query params: "), false)
        .value_or(QList<int>{});
}

bool parseCuboidVisibilityFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return params.value(P::cuboids).value_or(QStringLiteral("null")).toLower() !=
           QLatin1String("false");
}

QList<qint64> parseHiddenFramesFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto text = params.value(P::hidden);
    if (!text)
        return {};
    return DatasetSequenceQueryParamsUtils::decodeFrameRanges(*text);
}

std::optional<QString> parseOnlyFramesFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return params.value(P::load);
}

std::optional<qint64> parseFrameFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return integer(params.value(P::preview));
}

std::optional<double> parseLidarPointScaleFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return number(params.value(P::size));
}

std::optional<QUuid>
parseSpreadsheetTaskUidFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return uuid(params.value(P::taskUid));
}

std::optional<QUuid> parseWorkUnitUidFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return uuid(params.value(P::workUnitUid));
}

std::optional<QUuid> parseCuboidTrackingUidFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return uuid(params.value(P::cuboidTrackingUid));
}

std::optional<QUuid> parseIssueUidFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return uuid(params.value(P::issueUid));
}

bool parseLockFrameCameraFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return params.value(P::unlockFrameCamera) == QStringLiteral("false");
}

bool parseShowPointOutsideChunkFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return isTrue(params.value(P::showPointOutsideChunk)).value_or(false);
}

std::optional<qint64> parseMaxDurationFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return integer(params.value(P::ceiling));
}

std::optional<QStringList> parseShowSensorFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto text = params.value(P::showSensor);
    if (!text)
        return std::nullopt;
    return text->split(QLatin1Char(','));
}

bool parsePerfLogFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return params.contains(P::perfLog);
}

bool parseDebugRotationFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return params.contains(P::debugRotation);
}

bool parseDebugPerfFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return params.contains(P::debugPerf);
}

std::optional<bool>
parseShowPointCloudOverlayFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return isTrue(params.value(P::showPointCloudOverlay));
}

std::optional<bool> parseImagePanelsVisibleFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return isTrue(params.value(P::imagePanels));
}

qint64 parseSynthFramesFromQueryParams(const DatasetSequenceQueryParams &params)
{
    const auto value = integer(params.value(P::synthFrames));
    return value && *value > 0 ? *value : 0;
}

std::optional<double>
parseImagePanelsDistanceFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return number(params.value(P::imagePanelDistance));
}

std::optional<double>
parseImagePanelsOpacityFromQueryParams(const DatasetSequenceQueryParams &params)
{
    return number(params.value(P::imagePanelOpacity));
}

} // namespace halvane::sequence_param_readers
