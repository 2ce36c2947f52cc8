#include "kestrum_ui_kit/charts/ui_kit_activity_tracker.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include "kestrum_core/time/clock.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr std::array<double, 12> kMonthAt = {0.0,  4.33,  8.67,  13.0, 17.33, 21.67,
                                             26.0, 30.33, 34.67, 39.0, 43.33, 48.0};
const std::array<QString, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<QString, 12> kMonthNames = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
const std::array<QString, 7> kWeekdays = {"S", "M", "T", "W", "T", "F", "S"};
constexpr std::array<int, 5> kLegendCounts = {0, 5, 15, 30, 51};
} // namespace

UIKitActivityTracker::UIKitActivityTracker(UIKitActivityTrackerOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_hoverTarget(new QWidget(this))
{
    setObjectName(QStringLiteral("hv-activity-tracker"));
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // One invisible target follows the hovered cell and carries the tooltip.
    m_hoverTarget->setObjectName(QStringLiteral("hv-activity-tracker-hover"));
    m_hoverTarget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hoverTarget->hide();
}

void UIKitActivityTracker::setOptions(UIKitActivityTrackerOptions options)
{
    m_options = std::move(options);
    hoverCell(-1);
    update();
}

std::optional<QDate> UIKitActivityTracker::cellDate(int year, int cell)
{
    if (cell < 0 || cell >= kCells)
        return std::nullopt;
    const QDate first(year, 1, 1);
    if (!first.isValid())
        return std::nullopt;
    const int row = cell / kColumns;
    const int column = cell % kColumns;
    const int startWeekday = first.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    const QDate date = first.addDays(7 * column + row - startWeekday);
    if (date.year() != year)
        return std::nullopt;
    return date;
}

QDate UIKitActivityTracker::today() const
{
    return UIKitScope::clock(this).now().toLocalTime().date();
}

std::optional<Activity> UIKitActivityTracker::recordFor(const QDate &date) const
{
    for (const Activity &activity : m_options.activities)
        if (activity.date.date() == date)
            return activity;
    return std::nullopt;
}

QColor UIKitActivityTracker::shade(int count) const
{
    if (count <= 0)
        return UIKitColor::getAppCardColor(this);
    double opacity = 1.0;
    if (count <= 5)
        opacity = 0.2;
    else if (count <= 15)
        opacity = 0.4;
    else if (count <= 30)
        opacity = 0.6;
    else if (count <= 50)
        opacity = 0.8;
    return UIKitColor::withOpacity(m_options.color, opacity);
}

QColor UIKitActivityTracker::cellColor(int cell) const
{
    const std::optional<QDate> date = cellDate(m_options.year, cell);
    if (!date)
        return Qt::transparent;
    const std::optional<Activity> record = recordFor(*date);
    const int count = record ? record->count : -1;
    const QDate now = today();
    if (m_options.year == now.year() && count < 0 && *date > now)
        return UIKitColor::withOpacity(UIKitColor::getAppCardColor(this), 0.3);
    return shade(count);
}

bool UIKitActivityTracker::isTodayCell(int cell) const
{
    const std::optional<QDate> date = cellDate(m_options.year, cell);
    return date && *date == today();
}

QString UIKitActivityTracker::cellTooltip(int cell) const
{
    const std::optional<QDate> date = cellDate(m_options.year, cell);
    if (!date)
        return {};
    const std::optional<Activity> record = recordFor(*date);
    if (!record || record->count < 1)
        return {};
    return getActivityMessage(*record);
}

QString UIKitActivityTracker::ordinalSuffix(int day)
{
    if (day % 100 >= 11 && day % 100 <= 13)
        return QStringLiteral("th");
    switch (day % 10) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString UIKitActivityTracker::formatDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2%3 %4")
        .arg(kMonthNames[std::size_t(date.month() - 1)])
        .arg(date.day())
        .arg(ordinalSuffix(date.day()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString UIKitActivityTracker::getActivityMessage(const Activity &activity) const
{
    const QDate date = activity.date.date();
    if (date == today())
        return m_options.dateOnlyTooltips
                   ? QStringLiteral("Today")
                   : QStringLiteral("%1 contributions Today").arg(activity.count);
    const QString text = formatDate(date);
    return m_options.dateOnlyTooltips
               ? text
               : QStringLiteral("%1 contributions on %2").arg(activity.count).arg(text);
}

int UIKitActivityTracker::heightForWidth(int width) const
{
    const double a = width / 54.0;
    // The grid box (width x 7 / 52 + 1.5a), then the legend row (a square swatches).
    return int(std::ceil(width * 7.0 / 52.0 + 1.5 * a + a + a / 4.0));
}

QSize UIKitActivityTracker::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 700;
    return QSize(width, heightForWidth(width));
}

QRectF UIKitActivityTracker::cellRect(int cell) const
{
    if (!cellDate(m_options.year, cell))
        return {};
    const double a = unit();
    const double gap = a / 4.0;
    const double gridLeft = 1.5 * a;
    const double gridWidth = width() - gridLeft;
    // 52 squares with 51 gaps fill the grid's width.
    const double side = (gridWidth - (kColumns - 1) * gap) / kColumns;
    const int row = cell / kColumns;
    const int column = cell % kColumns;
    return QRectF(gridLeft + column * (side + gap), 1.5 * a + row * (side + gap), side, side);
}

int UIKitActivityTracker::cellAt(QPointF point) const
{
    for (int cell = 0; cell < kCells; ++cell)
        if (cellRect(cell).contains(point))
            return cell;
    return -1;
}

void UIKitActivityTracker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double a = unit();
    const double gap = a / 4.0;
    const QColor text = UIKitColor::getTextColor(this);
    const TextStyle &style =
        usesLargeLabels() ? UIKitTheme::ksBodyExtraSmall() : UIKitTheme::ksBodyTiny();
    painter.setFont(style.font);
    painter.setPen(text);
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        painter.drawText(QRectF(1.5 * a + kMonthAt[m] * a, 0, 4 * a, 1.5 * a),
                         Qt::AlignLeft | Qt::AlignVCenter, kMonths[m]);
    for (std::size_t d = 0; d < kWeekdays.size(); ++d)
        painter.drawText(QRectF(0, 1.5 * a + double(d) * a, 1.5 * a, a), Qt::AlignCenter,
                         kWeekdays[d]);
    const double radius = a / 6.0;
    for (int cell = 0; cell < kCells; ++cell) {
        const QRectF square = cellRect(cell);
        if (square.isEmpty())
            continue;
        const QColor fill = cellColor(cell);
        const QColor border = isTodayCell(cell) ? text : UIKitColor::darken(fill, 1);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    // Legend at the right end: "Less", five swatches, a gap, "More".
    const double legendTop = width() * 7.0 / 52.0 + 1.5 * a;
    const QFontMetricsF metrics(style.font);
    const double swatch = a - gap;
    const double moreWidth = metrics.horizontalAdvance(QStringLiteral("More"));
    const double lessWidth = metrics.horizontalAdvance(QStringLiteral("Less"));
    double x = width() - moreWidth;
    painter.setPen(text);
    painter.drawText(QRectF(x, legendTop, moreWidth, a), Qt::AlignVCenter, QStringLiteral("More"));
    x -= gap;
    for (auto it = kLegendCounts.rbegin(); it != kLegendCounts.rend(); ++it) {
        x -= swatch;
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade(*it));
        painter.drawRoundedRect(QRectF(x, legendTop + (a - swatch) / 2, swatch, swatch), radius,
                                radius);
        x -= gap;
    }
    painter.setPen(text);
    painter.drawText(QRectF(x - lessWidth, legendTop, lessWidth, a), Qt::AlignVCenter,
                     QStringLiteral("Less"));
}

void UIKitActivityTracker::hoverCell(int cell)
{
    if (cell == m_hovered)
        return;
    m_hovered = cell;
    delete m_tooltip;
    m_tooltip = nullptr;
    const QString message = cell >= 0 ? cellTooltip(cell) : QString();
    if (message.isEmpty()) {
        m_hoverTarget->hide();
        return;
    }
    m_hoverTarget->setGeometry(cellRect(cell).toAlignedRect());
    m_hoverTarget->show();
    UIKitTooltipOptions options;
    options.message = message;
    options.preferBelow = true;
    options.waitDurationMs = 0;
    options.verticalOffset = 32;
    m_tooltip = UIKitTooltip::attach(m_hoverTarget, options);
    if (m_tooltip) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(m_hoverTarget, &enter);
    }
}

void UIKitActivityTracker::mouseMoveEvent(QMouseEvent *event)
{
    hoverCell(cellAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void UIKitActivityTracker::leaveEvent(QEvent *event)
{
    hoverCell(-1);
    QWidget::leaveEvent(event);
}

} // namespace kestrum::ui_kit
