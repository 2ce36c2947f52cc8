#include "halvane/shared_widgets/issue_cells.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitIcon;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr double kIssueIconSize = 12.8;
constexpr int kIssueIconGap = 8;

} // namespace

std::optional<AnnotationIssuePriority> annotationIssuePriorityFromString(const QString &text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("lowest"))
        return AnnotationIssuePriority::lowest;
    if (lower == QLatin1String("low"))
        return AnnotationIssuePriority::low;
    if (lower == QLatin1String("medium"))
        return AnnotationIssuePriority::medium;
    if (lower == QLatin1String("high"))
        return AnnotationIssuePriority::high;
    if (lower == QLatin1String("highest"))
        return AnnotationIssuePriority::highest;
    return std::nullopt;
}

std::optional<AnnotationIssueStatus> annotationIssueStatusFromString(const QString &text)
{
    static const std::pair<const char *, AnnotationIssueStatus> kStatuses[] = {
        {"open", AnnotationIssueStatus::open},
        {"completed", AnnotationIssueStatus::completed},
        {"relabeling", AnnotationIssueStatus::relabeling},
        {"in review", AnnotationIssueStatus::inReview},
        {"awaiting feedback", AnnotationIssueStatus::awaitingFeedback},
        {"can't reproduce", AnnotationIssueStatus::cantReproduce},
        {"no action taken", AnnotationIssueStatus::noActionTaken},
    };
    const QString lower = text.toLower();
    for (const auto &[name, status] : kStatuses) {
        if (lower == QLatin1String(name))
            return status;
    }
    return std::nullopt;
}

std::optional<IssuePriorityLook> issuePriorityLook(const QString &priority)
{
    const QColor red(0xFFD93636u);
    const QColor blue(0xFF6FC1E0u);
    if (priority.toLower() == QLatin1String("critical"))
        return IssuePriorityLook{0xF071, red};
    const auto parsed = annotationIssuePriorityFromString(priority);
    if (!parsed)
        return std::nullopt;
    switch (*parsed) {
    case AnnotationIssuePriority::lowest:
        return IssuePriorityLook{0xF322, blue};
    case AnnotationIssuePriority::low:
        return IssuePriorityLook{0xF078, blue};
    case AnnotationIssuePriority::medium:
        return IssuePriorityLook{0x3D, QColor(0xFFF7B100u)};
    case AnnotationIssuePriority::high:
        return IssuePriorityLook{0xF077, red};
    case AnnotationIssuePriority::highest:
        return IssuePriorityLook{0xF325, red};
    }
    return std::nullopt;
}

QColor issueStatusColor(AnnotationIssueStatus status)
{
    switch (status) {
    case AnnotationIssueStatus::open:
        return QColor(0xFFCB950Du);
    case AnnotationIssueStatus::relabeling:
        return QColor(0xFF6FC1E0u);
    case AnnotationIssueStatus::inReview:
        return QColor(0xFFB24E2Du);
    case AnnotationIssueStatus::completed:
        return QColor(0xFF227016u);
    case AnnotationIssueStatus::cantReproduce:
        return QColor(0xFFBC2929u);
    case AnnotationIssueStatus::awaitingFeedback:
        return QColor(0xFFD93636u);
    case AnnotationIssueStatus::noActionTaken:
        return QColor(0xFFFFD9D9u);
    }
    return {};
}

IssueDescriptionCell::IssueDescriptionCell(std::optional<QString> description, QWidget *parent)
    : QWidget(parent), m_text(description ? *description : QStringLiteral("--"))
{
    setObjectName(QStringLiteral("hv-common-issue-description-cell"));
    setFont(UIKitTheme::ksTableCellText().font);
    if (description && !description->isEmpty()) {
        kestrum::ui_kit::UIKitTooltipOptions options;
        options.message = *description;
        options.waitDurationMs = 400;
        options.preferBelow = false;
        options.maxSize = QSize(500, 10000);
        options.color = UIKitColor::getAppCanvasColor(this);
        options.borderColor = UIKitColor::getWebBorderColor(this);
        options.textStyle = UIKitTheme::ksTableCellText().withColor(UIKitColor::getTextColor(this));
        kestrum::ui_kit::UIKitTooltip::attach(this, options);
    }
}

void IssueDescriptionCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(UIKitColor::getTextColor(this));
    const QString elided = QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

IssueIconTextCell *IssueIconTextCell::priority(const QString &priority, QWidget *parent)
{
    const auto look = issuePriorityLook(priority);
    auto *cell = new IssueIconTextCell(look ? look->glyph : 0, look ? look->color : QColor(),
                                       look ? priority : QString(), parent);
    cell->setObjectName(QStringLiteral("hv-common-issue-priority-cell"));
    return cell;
}

IssueIconTextCell *IssueIconTextCell::status(const QString &status, QWidget *parent)
{
    const auto parsed = annotationIssueStatusFromString(status);
    auto *cell =
        new IssueIconTextCell(parsed ? 0xF111 : 0, parsed ? issueStatusColor(*parsed) : QColor(),
                              parsed ? status : QString(), parent);
    cell->setObjectName(QStringLiteral("hv-common-issue-status-cell"));
    return cell;
}

IssueIconTextCell::IssueIconTextCell(char32_t glyph, QColor color, QString text, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_color(color), m_text(std::move(text))
{
    setFont(UIKitTheme::ksTableCellText().font);
    if (isEmpty())
        setFixedSize(0, 0);
}

QSize IssueIconTextCell::sizeHint() const
{
    if (isEmpty())
        return {0, 0};
    const QFontMetrics metrics(font());
    return {static_cast<int>(std::ceil(kIssueIconSize)) + kIssueIconGap +
                metrics.horizontalAdvance(m_text),
            std::max(metrics.height(), static_cast<int>(std::ceil(kIssueIconSize)))};
}

void IssueIconTextCell::paintEvent(QPaintEvent *)
{
    if (isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double top = (height() - kIssueIconSize) / 2;
    UIKitIcon::solid(m_glyph).paint(painter, QRectF(0, top, kIssueIconSize, kIssueIconSize),
                                    kIssueIconSize, m_color);
    painter.setFont(font());
    painter.setPen(UIKitColor::getTextColor(this));
    const int left = static_cast<int>(std::ceil(kIssueIconSize)) + kIssueIconGap;
    painter.drawText(rect().adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace halvane
