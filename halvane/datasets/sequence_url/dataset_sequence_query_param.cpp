#include "halvane/datasets/sequence_url/dataset_sequence_query_param.h"

#include <QStringList>

namespace halvane {

namespace {

using P = DatasetSequenceQueryParam;

constexpr std::array<const char *, kDatasetSequenceQueryParamCount> kDatasetSequenceQueryParamNames{
    "x",
    "y",
    "z",
    "pitch",
    "roll",
    "yaw",
    "canvasViewport",
    "classes",
    "cuboids",
    "hidden",
    "load",
    "mode",
    "preview",
    "size",
    "taskUid",
    "workUnitUid",
    "chunkBox",
    "unlockFrameCamera",
    "showPointOutsideChunk",
    "lockedClasses",
    "visibleClasses",
    "ceiling",
    "pageMode",
    "cuboidTrackingUid",
    "annotationsColorMode",
    "showSensor",
    "layout",
    "issueUid",
    "cgColumnVisibility",
    "layoutType",
    "useGpuTextures",
    "perfLog",
    "showPointCloudOverlay",
    "debugRotation",
    "debugPerf",
    "synthFrames",
    "imagePanels",
    "imagePanelDistance",
    "imagePanelOpacity",
};

bool isWordSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('/') ||
           c == QLatin1Char('_') || c == QLatin1Char('\\') || c == QLatin1Char('-');
}

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

} // namespace

const std::array<DatasetSequenceQueryParam, kDatasetSequenceQueryParamCount> &
allDatasetSequenceQueryParams()
{
    static const auto all = [] {
        std::array<P, kDatasetSequenceQueryParamCount> values{};
        for (int i = 0; i < kDatasetSequenceQueryParamCount; ++i)
            values[static_cast<std::size_t>(i)] = static_cast<P>(i);
        return values;
    }();
    return all;
}

QString datasetSequenceQueryParamName(DatasetSequenceQueryParam param)
{
    const auto index = static_cast<std::size_t>(param);
    return index < kDatasetSequenceQueryParamNames.size()
               ? QString::fromLatin1(kDatasetSequenceQueryParamNames[index])
               : QString();
}

QString datasetSequenceQueryParamKey(DatasetSequenceQueryParam param)
{
    const QString name = datasetSequenceQueryParamName(param);
    QString key;
    key.reserve(name.size() + 4);
    for (QChar c : name) {
        if (isAsciiUpper(c)) {
            key += QLatin1Char('_');
            key += c.toLower();
        } else {
            key += c;
        }
    }
    return key;
}

std::optional<DatasetSequenceQueryParam> datasetSequenceQueryParamFromName(const QString &name)
{
    for (std::size_t i = 0; i < kDatasetSequenceQueryParamNames.size(); ++i) {
        if (name == QLatin1String(kDatasetSequenceQueryParamNames[i]))
            return static_cast<P>(i);
    }
    return std::nullopt;
}

QString queryKeyToCamelCase(const QString &key)
{
    const bool wholeUpper = key == key.toUpper();
    QStringList words;
    QString current;
    for (QChar c : key) {
        if (isWordSeparator(c)) {
            if (!current.isEmpty())
                words << current;
            current.clear();
            continue;
        }
        if (!wholeUpper && isAsciiUpper(c) && !current.isEmpty()) {
            words << current;
            current.clear();
        }
        current += c;
    }
    if (!current.isEmpty())
        words << current;

    QString result;
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (i == 0)
            result += word.toLower();
        else
            result += word.left(1).toUpper() + word.mid(1).toLower();
    }
    return result;
}

} // namespace halvane
