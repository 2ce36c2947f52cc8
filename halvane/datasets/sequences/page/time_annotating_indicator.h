#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;

namespace halvane::sequences {

class TimeTrackingCubit;
struct TimeTrackingState;

// What the work-time indicator says for one tracker state.
struct TimeAnnotatingIndicatorContent
{
    enum class Status { annotating, label, limitExceeded, noActivity };
    enum class RemainingTone { normal, warning, exhausted };

    bool visible = false;
    qint64 remainingSeconds = 0;
    // "mm:ss" (minutes padded to at least two digits).
    QString remainingClock;
    Status status = Status::annotating;
    RemainingTone remainingTone = RemainingTone::normal;
    bool running = false;

    bool operator==(const TimeAnnotatingIndicatorContent &) const = default;
};

// Nothing outside a work period; whole seconds left before the limit (never below 0); red at
// 0, amber below a minute.
[[nodiscard]] TimeAnnotatingIndicatorContent
timeAnnotatingIndicatorContent(const TimeTrackingState &state, bool hasLabel);

// The work-time indicator of the toolbar: the time left, a dot (green while the tracker runs,
// red when paused) and what is going on. Follows its tracker by itself, so the toolbar never
// rebuilds it.
class TimeAnnotatingIndicator final : public QWidget
{
    Q_OBJECT
public:
    TimeAnnotatingIndicator(TimeTrackingCubit &tracker, std::optional<QString> label = std::nullopt,
                            QWidget *parent = nullptr);

    [[nodiscard]] const TimeAnnotatingIndicatorContent &content() const { return m_content; }
    [[nodiscard]] QString remainingText() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QColor remainingColor() const;
    [[nodiscard]] QColor dotColor() const;

private:
    void render(const TimeTrackingState &state);

    std::optional<QString> m_label;
    TimeAnnotatingIndicatorContent m_content;
    QLabel *m_remaining = nullptr;
    QLabel *m_dot = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace halvane::sequences
