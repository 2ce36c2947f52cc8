#include "halvane/datasets/sequences/page/sequence_status_chip.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace halvane::sequences {

namespace {

using kestrum::common::SequenceStatus;

constexpr int kStatusChipHorizontalPadding = 10;
constexpr int kStatusChipVerticalPadding = 4;
constexpr qreal kStatusChipRadius = 6;

// Light and strong tone of each group, in group order.
struct StatusChipTones
{
    QRgb light;
    QRgb strong;
};
constexpr StatusChipTones kStatusChipTones[] = {
    {0xFFE6E8ED, 0xFF41454D}, // neutral
    {0xFFFFD9D9, 0xFFBC2929}, // blocked
    {0xFFCBE7EE, 0xFF40A2C7}, // ready
    {0xFFF7E5FF, 0xFF6B238C}, // in work
    {0xFFFFECE5, 0xFFB24E2D}, // rework
    {0xFFD7F7D2, 0xFF227016}, // approved
};
constexpr QRgb kStatusChipLightText = 0xFF41454D;
constexpr QRgb kStatusChipDarkText = 0xFFFFFFFF;

} // namespace

SequenceStatusChipGroup sequenceStatusChipGroup(SequenceStatus status)
{
    using G = SequenceStatusChipGroup;
    switch (status) {
    case SequenceStatus::blockedPaused:
    case SequenceStatus::exportBlocked:
        return G::blocked;
    case SequenceStatus::readyForCalibration:
    case SequenceStatus::readyForAnnotation:
    case SequenceStatus::readyForKestrumQc:
        return G::ready;
    case SequenceStatus::inCalibration:
    case SequenceStatus::calibrationReview:
    case SequenceStatus::cameraCalibration:
    case SequenceStatus::labeling4d:
    case SequenceStatus::labeling4d2d:
    case SequenceStatus::review4d:
    case SequenceStatus::readyFor2d:
    case SequenceStatus::labeling2d:
    case SequenceStatus::review2d:
        return G::inWork;
    case SequenceStatus::rework:
    case SequenceStatus::reworkRequested:
        return G::rework;
    case SequenceStatus::customerApproved:
        return G::approved;
    case SequenceStatus::backlog:
    case SequenceStatus::reTimesync:
    case SequenceStatus::finalReview:
    case SequenceStatus::qcAudit:
    case SequenceStatus::kestrumQcPassed:
    case SequenceStatus::exportInProgress:
    case SequenceStatus::exportDelivered:
    case SequenceStatus::customerReview:
    case SequenceStatus::obsolete:
        break;
    }
    return G::neutral;
}

SequenceStatusChipColors sequenceStatusChipColors(SequenceStatus status, bool darkMode)
{
    const StatusChipTones &tones =
        kStatusChipTones[static_cast<int>(sequenceStatusChipGroup(status))];
    if (darkMode)
        return {QColor::fromRgba(tones.strong), QColor::fromRgba(kStatusChipDarkText)};
    return {QColor::fromRgba(tones.light), QColor::fromRgba(kStatusChipLightText)};
}

StatusIndicatorChip::StatusIndicatorChip(SequenceStatus status, bool darkMode, QWidget *parent)
    : QWidget(parent), m_status(status), m_darkMode(darkMode)
{
    setObjectName(QStringLiteral("hv-sequence-status-chip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(text());
}

QString StatusIndicatorChip::text() const
{
    return kestrum::common::sequenceStatusLabel(m_status);
}

SequenceStatusChipColors StatusIndicatorChip::colors() const
{
    return sequenceStatusChipColors(m_status, m_darkMode);
}

QFont StatusIndicatorChip::labelFont() const
{
    QFont font = kestrum::ui_kit::UIKitTheme::ksBodySmall().font;
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize StatusIndicatorChip::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    return {metrics.horizontalAdvance(text()) + 2 * kStatusChipHorizontalPadding,
            metrics.height() + 2 * kStatusChipVerticalPadding};
}

// +--------------------------------------+
// | padding  label (body small, 600)     |  fill and text by the status group
// +--------------------------------------+
void StatusIndicatorChip::paintEvent(QPaintEvent *)
{
    const SequenceStatusChipColors chip = colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kStatusChipRadius, kStatusChipRadius);
    painter.fillPath(shape, chip.fill);
    painter.setFont(labelFont());
    painter.setPen(chip.text);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace halvane::sequences
