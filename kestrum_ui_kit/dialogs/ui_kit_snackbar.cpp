#include "kestrum_ui_kit/dialogs/ui_kit_snackbar.h"

#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 14;
constexpr int kSnackbarIconSize = 16;
constexpr int kSnackbarIconGap = 8;
constexpr int kSnackbarActionGap = 16;
constexpr double kSnackbarRadius = 4;
const QColor kSnackbarWhite = QColor::fromRgba(0xFFFFFFFF);
} // namespace

QColor UIKitSnackbar::background(KsFeedbackVariant variant)
{
    switch (variant) {
    case KsFeedbackVariant::error:
        return QColor::fromRgba(0xFFD93636);
    case KsFeedbackVariant::warning:
        return QColor::fromRgba(0xFFF7B100);
    case KsFeedbackVariant::success:
        return QColor::fromRgba(0xFF50CC3D);
    case KsFeedbackVariant::info:
        break;
    }
    return QColor::fromRgba(0xFFA422E1);
}

UIKitSnackbar::UIKitSnackbar(const QString &message, KsFeedbackVariant variant,
                             std::optional<QString> actionLabel, QWidget *parent)
    : QWidget(parent), m_message(message), m_variant(variant), m_actionLabel(std::move(actionLabel))
{
    setObjectName(QStringLiteral("hv-snackbar"));
    if (m_actionLabel)
        setCursor(Qt::ArrowCursor);
}

QRect UIKitSnackbar::actionRect() const
{
    if (!m_actionLabel)
        return {};
    const int width = int(
        std::ceil(QFontMetricsF(UIKitTheme::ksButton().font).horizontalAdvance(*m_actionLabel)));
    return QRect(rect().right() - kPaddingX - width, 0, width + kPaddingX, height());
}

int UIKitSnackbar::preferredHeight(int width) const
{
    const QRect action = actionRect();
    const int textWidth = width - 2 * kPaddingX - kSnackbarIconSize - kSnackbarIconGap -
                          (m_actionLabel ? action.width() + kSnackbarActionGap : 0);
    const QFontMetrics metrics(UIKitTheme::ksBodySmall().font);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), 10000),
                                              Qt::TextWordWrap, m_message);
    return std::max(48, bounds.height() + 2 * kPaddingY);
}

void UIKitSnackbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background(m_variant));
    painter.drawRoundedRect(QRectF(rect()), kSnackbarRadius, kSnackbarRadius);
    const QRectF iconBox(kPaddingX, height() / 2.0 - kSnackbarIconSize / 2.0, kSnackbarIconSize,
                         kSnackbarIconSize);
    feedbackIcon(m_variant).paint(painter, iconBox, kSnackbarIconSize, kSnackbarWhite);
    const QRect action = actionRect();
    const int textLeft = kPaddingX + kSnackbarIconSize + kSnackbarIconGap;
    const int textRight = m_actionLabel ? action.left() - kSnackbarActionGap : width() - kPaddingX;
    painter.setFont(UIKitTheme::ksBodySmall().font);
    painter.setPen(kSnackbarWhite);
    painter.drawText(QRect(textLeft, 0, textRight - textLeft, height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_message);
    if (m_actionLabel) {
        painter.setFont(UIKitTheme::ksButton().font);
        painter.drawText(action.adjusted(0, 0, -kPaddingX, 0), Qt::AlignVCenter | Qt::AlignRight,
                         *m_actionLabel);
    }
}

void UIKitSnackbar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_actionLabel && actionRect().contains(event->position().toPoint()))
        Q_EMIT actionPressed();
}

} // namespace kestrum::ui_kit
