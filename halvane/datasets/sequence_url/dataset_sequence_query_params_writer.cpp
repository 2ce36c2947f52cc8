#include "halvane/datasets/sequence_url/dataset_sequence_query_params_writer.h"

#include "halvane/datasets/sequence_url/frame_range_decoder.h"
#include "halvane/datasets/sequence_url/visualization_mode_query_params.h"

#include "kestrum_core/time/debounced_action.h"

#include <QStringList>

#include <algorithm>

namespace halvane {

namespace sequence_param_writers {

QString decimalText(double value)
{
    return QString::number(value, 'f', 2);
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString uidText(const std::optional<QUuid> &uid)
{
    return uid && !uid->isNull() ? uid->toString(QUuid::WithoutBraces) : QString();
}

QString hiddenFramesText(std::vector<int> indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    QList<qint64> frames;
    frames.reserve(static_cast<qsizetype>(indices.size()));
    for (const int index : indices)
        frames.append(index);
    return FrameRangeDecoder::tryEncode(frames).value_or(QString());
}

QString cuboidGridColumnsText(const std::set<CuboidGridViewColumn> &columns)
{
    QStringList names;
    for (const CuboidGridViewColumn column : columns)
        names << cuboidGridViewColumnName(column);
    return names.join(QLatin1Char(','));
}

} // namespace sequence_param_writers

using P = DatasetSequenceQueryParam;
namespace writers = sequence_param_writers;

DatasetSequenceQueryParamsWriter::DatasetSequenceQueryParamsWriter(
    kestrum::core::Clock &clock, std::optional<DatasetSequenceQueryParams> opened, Publish publish)
    : m_lastUpdated(std::move(opened)), m_publish(std::move(publish)),
      m_debounce(std::make_unique<kestrum::core::DebouncedAction>(clock, kWriteDelay,
                                                                  [this] { flushPending(); }))
{}

DatasetSequenceQueryParamsWriter::~DatasetSequenceQueryParamsWriter() = default;

bool DatasetSequenceQueryParamsWriter::isPending() const
{
    return m_debounce->isPending();
}

void DatasetSequenceQueryParamsWriter::update(DatasetSequenceQueryParamsChange change)
{
    m_pending.append(std::move(change));
    m_debounce->schedule();
}

void DatasetSequenceQueryParamsWriter::cancel()
{
    m_debounce->cancel();
    m_pending.clear();
}

void DatasetSequenceQueryParamsWriter::flushPending()
{
    DatasetSequenceQueryParams next = m_lastUpdated.value_or(DatasetSequenceQueryParams{});
    for (const DatasetSequenceQueryParamsChange &change : std::as_const(m_pending)) {
        for (const auto &[param, text] : change) {
            if (text.isEmpty())
                next.remove(param);
            else
                next.set(param, text);
        }
    }
    m_pending.clear();
    m_lastUpdated = next;
    if (m_publish)
        m_publish(next);
}

void DatasetSequenceQueryParamsWriter::writeOne(DatasetSequenceQueryParam param, QString text)
{
    update({{param, std::move(text)}});
}

void DatasetSequenceQueryParamsWriter::clearNow(DatasetSequenceQueryParam param)
{
    // Gone from the map at once (the viewer may ask for it before the write); the queued
    // removal also undoes a selection still waiting in the queue.
    if (m_lastUpdated)
        m_lastUpdated->remove(param);
    update({{param, QString()}});
}

void DatasetSequenceQueryParamsWriter::writeHiddenFrames(std::vector<int> indices)
{
    writeOne(P::hidden, writers::hiddenFramesText(std::move(indices)));
}

void DatasetSequenceQueryParamsWriter::writeVisualizationMode(
    const kestrum::common::VisualizationModeQueryParamsDefinition &mode)
{
    writeOne(P::mode, VisualizationModeToQueryParamsSerializer::toQueryParamsString(mode));
}

void DatasetSequenceQueryParamsWriter::writeLidarPointScale(double scale)
{
    writeOne(P::size, writers::decimalText(scale));
}

void DatasetSequenceQueryParamsWriter::writeFrame(int frameIndex)
{
    writeOne(P::preview, QString::number(frameIndex));
}

void DatasetSequenceQueryParamsWriter::writeCameraState(const std::array<double, 3> &position,
                                                        const std::array<double, 3> &rotation)
{
    update({{P::x, writers::decimalText(position[0])},
            {P::y, writers::decimalText(position[1])},
            {P::z, writers::decimalText(position[2])},
            {P::pitch, writers::decimalText(rotation[0])},
            {P::yaw, writers::decimalText(rotation[1])},
            {P::roll, writers::decimalText(rotation[2])}});
}

void DatasetSequenceQueryParamsWriter::writeCuboidVisibility(bool visible)
{
    writeOne(P::cuboids, writers::booleanText(visible));
}

void DatasetSequenceQueryParamsWriter::writeCuboidTrackingUid(const std::optional<QUuid> &uid)
{
    const QString text = writers::uidText(uid);
    if (text.isEmpty())
        clearNow(P::cuboidTrackingUid);
    else
        writeOne(P::cuboidTrackingUid, text);
}

void DatasetSequenceQueryParamsWriter::writeIssueUid(const std::optional<QUuid> &uid)
{
    const QString text = writers::uidText(uid);
    if (text.isEmpty())
        clearNow(P::issueUid);
    else
        writeOne(P::issueUid, text);
}

void DatasetSequenceQueryParamsWriter::writeAnnotationsColorMode(
    kestrum::common::AnnotationColorMode mode)
{
    writeOne(P::annotationsColorMode, kestrum::common::annotationColorModeName(mode));
}

void DatasetSequenceQueryParamsWriter::writeWindowsLayout(const std::optional<QString> &layoutText)
{
    writeOne(P::layout, layoutText.value_or(QString()));
}

void DatasetSequenceQueryParamsWriter::writeCuboidGridColumnVisibility(
    const std::set<CuboidGridViewColumn> &columns)
{
    writeOne(P::cgColumnVisibility, writers::cuboidGridColumnsText(columns));
}

void DatasetSequenceQueryParamsWriter::writeEditorLayoutType(EditorLayoutType type)
{
    writeOne(P::layoutType, editorLayoutTypeName(type));
}

void DatasetSequenceQueryParamsWriter::writeShowPointsOutsideChunk(bool shown)
{
    writeOne(P::showPointOutsideChunk, writers::booleanText(shown));
}

void DatasetSequenceQueryParamsWriter::writePointCloudOverlay(bool shown)
{
    writeOne(P::showPointCloudOverlay, writers::booleanText(shown));
}

void DatasetSequenceQueryParamsWriter::writePageMode(DatasetSequenceDetailPageMode mode)
{
    writeOne(P::pageMode, datasetSequenceDetailPageModeName(mode));
}

void DatasetSequenceQueryParamsWriter::mergeImageSpaceViewports(const CameraViewports &viewports)
{
    for (const auto &[camera, rectangle] : viewports) {
        const auto found =
            std::find_if(m_viewports.begin(), m_viewports.end(),
                         [&camera](const auto &entry) { return entry.first == camera; });
        if (found != m_viewports.end())
            found->second = rectangle;
        else
            m_viewports.append({camera, rectangle});
    }
}

void DatasetSequenceQueryParamsWriter::writeImageSpaceViewports(const CameraViewports &reported)
{
    mergeImageSpaceViewports(reported);
    writeOne(P::canvasViewport,
             ImageSpaceViewportsParamsSerializer::toQueryParamString(m_viewports));
}

} // namespace halvane
