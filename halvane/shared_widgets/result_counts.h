#pragma once

#include <QColor>
#include <QWidget>

#include <utility>
#include <vector>

namespace halvane {

// How a reviewed task ended.
enum class ResultStatus { accepted, overlooked, reviewed, pending, rejected };

// Counts per status, in order.
using ResultCounts = std::vector<std::pair<ResultStatus, int>>;

// The five statuses in their fixed order (accepted, overlooked, reviewed, pending, rejected),
// each with the given count or 0: a status listed twice keeps the last count given.
[[nodiscard]] ResultCounts orderResultCountsAndAddMissing(const ResultCounts &counts);

// The colour role (light or dark from the context) and the dot icon (solid face) of a status.
[[nodiscard]] QColor resultStatusColor(ResultStatus status, const QWidget *context);
[[nodiscard]] char32_t resultStatusGlyph(ResultStatus status);

// A thin bar split in proportion to the counts, in the status colours; zero counts take no
// segment.
class ResultCountBarWithLegend final : public QWidget
{
    Q_OBJECT

public:
    explicit ResultCountBarWithLegend(const ResultCounts &counts, QWidget *parent = nullptr);
    [[nodiscard]] const ResultCounts &counts() const { return m_counts; }

private:
    ResultCounts m_counts;
};

// A row of status icons, each followed by its count, for the statuses counted at least once.
class ResultCountDots final : public QWidget
{
    Q_OBJECT

public:
    explicit ResultCountDots(const ResultCounts &counts, QWidget *parent = nullptr);
    [[nodiscard]] const ResultCounts &counts() const { return m_counts; }
    // The statuses shown, in order.
    [[nodiscard]] ResultCounts shown() const;

private:
    ResultCounts m_counts;
};

} // namespace halvane
