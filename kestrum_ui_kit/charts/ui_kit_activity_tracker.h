#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class UIKitTooltip;

// One day and its activity count (only the date part of `date` counts).
struct Activity
{
    QDateTime date;
    int count = 0;
};

[[nodiscard]] inline bool isSameDate(const QDateTime &a, const QDateTime &b)
{
    return a.date() == b.date();
}

struct UIKitActivityTrackerOptions
{
    std::vector<Activity> activities; // the first record of a day wins
    QColor color = QColor::fromRgba(0xFFA422E1);
    bool dateOnlyTooltips = false;
    int year = 2025;
};

// One calendar year of activity as a heatmap: 52 week columns (Sunday to Saturday rows) of
// rounded squares shaded by count, month names above, weekday initials at the left and a
// "Less ... More" legend below. Column 0 starts on the Sunday on or before 1 January, so a
// year's last one or two days (more when 1 January is late in the week) fall outside the 52
// columns and are not drawn. Sizes follow the width: unit a = width / 54, gap a / 4. "Today"
// is read from the clock of the widget's region.
class UIKitActivityTracker final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 52;
    static constexpr int kCells = kColumns * 7;

    explicit UIKitActivityTracker(UIKitActivityTrackerOptions options, QWidget *parent = nullptr);

    void setOptions(UIKitActivityTrackerOptions options);

    // The date of grid cell n (row n / 52, column n % 52), or none outside the year.
    [[nodiscard]] static std::optional<QDate> cellDate(int year, int cell);
    // The shade of a count: card colour up to 0, then 20/40/60/80/100 % of the base colour for
    // 1-5, 6-15, 16-30, 31-50 and more.
    [[nodiscard]] QColor shade(int count) const;
    [[nodiscard]] QColor cellColor(int cell) const;
    [[nodiscard]] bool isTodayCell(int cell) const;
    // The tooltip of a cell, or "" for a cell without activity (or outside the year).
    [[nodiscard]] QString cellTooltip(int cell) const;
    [[nodiscard]] QString getActivityMessage(const Activity &activity) const;
    // "th" for 11, 12 and 13, else by the last digit: "st", "nd", "rd" or "th".
    [[nodiscard]] static QString ordinalSuffix(int day);
    // "March 2nd 2025".
    [[nodiscard]] static QString formatDate(const QDate &date);

    [[nodiscard]] double unit() const { return width() / 54.0; }
    [[nodiscard]] QRectF cellRect(int cell) const;
    [[nodiscard]] int cellAt(QPointF point) const;
    [[nodiscard]] bool usesLargeLabels() const { return width() > 700; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    [[nodiscard]] QDate today() const;
    [[nodiscard]] std::optional<Activity> recordFor(const QDate &date) const;
    void hoverCell(int cell);

    UIKitActivityTrackerOptions m_options;
    QWidget *m_hoverTarget;
    UIKitTooltip *m_tooltip = nullptr;
    int m_hovered = -1;
};

} // namespace kestrum::ui_kit
