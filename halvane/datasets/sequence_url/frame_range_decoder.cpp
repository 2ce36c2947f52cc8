#include "halvane/datasets/sequence_url/frame_range_decoder.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace halvane {

namespace {

struct RangeError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

qint64 readInteger(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw RangeError("Invalid integer");
    return value;
}

qint64 expandedCount(const FrameRangeSpec &range)
{
    // Indices start, start + step, ... up to end, plus end when the steps miss it.
    const qint64 span = range.end - range.start;
    return span / range.step + 1 + (span % range.step != 0 ? 1 : 0);
}

FrameRangeSpec decodeSegment(const QString &segment)
{
    const QStringList slashParts = segment.split(QLatin1Char('/'));
    qint64 step = 1;
    if (slashParts.size() == 2) {
        step = readInteger(slashParts.at(1));
        if (step < 1)
            throw RangeError("Step must be >= 1");
    } else if (slashParts.size() > 2) {
        throw RangeError("Segment must have at most one slash");
    }
    const QString first = slashParts.at(0).trimmed();
    if (first.contains(QLatin1Char('-'))) {
        QStringList bounds = first.split(QLatin1Char('-'));
        if (bounds.size() != 2 || bounds.at(0).trimmed().isEmpty() ||
            bounds.at(1).trimmed().isEmpty())
            throw RangeError("Ranges must have exactly two bounds");
        const qint64 lower = readInteger(bounds.at(0));
        const qint64 upper = readInteger(bounds.at(1));
        if (upper < lower)
            throw RangeError("Range upper bound must be greater than or equal to lower bound");
        return {lower, upper, step};
    }
    if (step > 1)
        throw RangeError("Step is not valid for single frame values");
    const qint64 value = readInteger(first);
    return {value, value, 1};
}

std::optional<FrameLoadSpec> boundedSpec(FrameLoadSpec spec)
{
    qint64 total = 0;
    for (const auto &range : spec.frameRanges) {
        total += expandedCount(range);
        if (total > FrameRangeDecoder::kMaxExpandedIndices)
            return std::nullopt;
    }
    return spec;
}

} // namespace

std::optional<FrameLoadSpec> FrameRangeDecoder::tryDecodeSpec(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('/')))
        return std::nullopt;
    try {
        FrameLoadSpec spec;
        for (const QString &piece : trimmed.split(QLatin1Char(','))) {
            const QString segment = piece.trimmed();
            if (segment.isEmpty())
                throw RangeError("Empty range segments are not allowed");
            spec.frameRanges.append(decodeSegment(segment));
        }
        return boundedSpec(std::move(spec));
    } catch (const RangeError &) {
        return std::nullopt;
    }
}

std::optional<FrameLoadSpec> FrameRangeDecoder::tryDecodeSpecWithMaxIndex(const QString &text,
                                                                          qint64 maxIndex)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('/')))
        return tryDecodeSpec(trimmed);
    bool ok = false;
    const qint64 step = trimmed.mid(1).trimmed().toLongLong(&ok);
    if (!ok || step < 1)
        return std::nullopt;
    if (maxIndex < 0)
        return FrameLoadSpec{};
    return boundedSpec(FrameLoadSpec{{FrameRangeSpec{0, maxIndex, step}}});
}

std::optional<QList<qint64>> FrameRangeDecoder::tryDecode(const QString &text)
{
    const auto spec = tryDecodeSpec(text);
    if (!spec)
        return std::nullopt;
    return spec->frameIndices();
}

std::optional<QString> FrameRangeDecoder::tryEncode(const QList<qint64> &indices)
{
    if (indices.isEmpty())
        return QString();
    QList<qint64> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return std::nullopt;
    QStringList runs;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const bool last = i + 1 == sorted.size();
        if (!last && sorted.at(i + 1) == sorted.at(i) + 1)
            continue;
        if (runStart == i)
            runs << QString::number(sorted.at(i));
        else
            runs << QString::number(sorted.at(runStart)) + QLatin1Char('-') +
                        QString::number(sorted.at(i));
        runStart = i + 1;
    }
    return runs.join(QLatin1Char(','));
}

} // namespace halvane
