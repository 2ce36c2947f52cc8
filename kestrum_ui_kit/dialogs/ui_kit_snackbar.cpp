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
constexpr int kIconSize = 16;
constexpr int kIconGap = 8;
constexpr int kActionGap = 16;
constexpr double kRadius = 4;
const QColor kWhite = QColor::fromRgba(0xFFFFFFFF);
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
    const int textWidth = width - 2 * kPaddingX - kIconSize - kIconGap -
                          (m_actionLabel ? action.width() + kActionGap : 0);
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
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    const QRectF iconBox(kPaddingX, height() / 2.0 - kIconSize / 2.0, kIconSize, kIconSize);
    feedbackIcon(m_variant).paint(painter, iconBox, kIconSize, kWhite);
    const QRect action = actionRect();
    const int textLeft = kPaddingX + kIconSize + kIconGap;
    const int textRight = m_actionLabel ? action.left() - kActionGap : width() - kPaddingX;
    painter.setFont(UIKitTheme::ksBodySmall().font);
    painter.setPen(kWhite);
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
