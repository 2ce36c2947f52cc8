#include "kestrum_ui_kit/cards/ui_kit_web_image_card.h"

#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_tap_recognizer.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"

#include "kestrum_ui_kit/animation/ui_kit_shimmer.h"
#include "kestrum_ui_kit/chips/ui_kit_chip_annotation.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebImageCard::UIKitWebImageCard(WebImageCardOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("webImageCard"));
    // The box around the stack: white while loading so the shimmer has shapes to paint.
    auto *ground = new UIKitPaintLayer([this](QPainter &painter, const QWidget *self) {
        painter.fillRect(self->rect(),
                         m_options.isLoading ? QColor(Qt::white) : QColor(Qt::transparent));
    });
    ground->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_stack = new QWidget(ground);
    m_stack->setObjectName(QStringLiteral("imageCardStack"));
    m_stack->setCursor(Qt::PointingHandCursor);
    m_stack->setAttribute(Qt::WA_Hover);
    m_stack->installEventFilter(this);
    auto *groundLayout = new QVBoxLayout(ground);
    groundLayout->setContentsMargins(0, 0, 0, 0);
    groundLayout->addWidget(m_stack);

    m_frame = new UIKitPaintLayer(
        [this](QPainter &painter, const QWidget *self) {
            if (m_options.selected) {
                painter.setPen(QPen(QColor::fromRgba(0xFFA422E1), 2));
                painter.drawRect(QRectF(self->rect()).adjusted(1, 1, -1, -1));
            }
        },
        m_stack);
    if (m_options.image) {
        m_options.image->setParent(m_stack);
        m_options.image->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_veil = new UIKitPaintLayer(
        [this](QPainter &painter, const QWidget *self) {
            painter.fillRect(self->rect(), veilColor());
        },
        m_stack);
    if (m_options.bottomLeftBuilder)
        m_bottomLeft = m_options.bottomLeftBuilder(m_stack);
    if (!m_bottomLeft)
        m_bottomLeft = new UIKitWebStatusIndicator({m_options.status, 14.4, false}, m_stack);
    m_bottomLeft->setParent(m_stack);

    m_caption = new UIKitPaintLayer(
        [](QPainter &painter, const QWidget *self) {
            painter.fillRect(self->rect(), UIKitColor::withOpacity(Qt::black, 0.48));
        },
        m_stack);
    m_caption->setObjectName(QStringLiteral("imageCardCaption"));
    auto *captionLayout = new QHBoxLayout(m_caption);
    captionLayout->setContentsMargins(8, 6, 8, 6);
    QLabel *caption =
        makeTextLabel(m_options.caption, UIKitTheme::ksBodyExtraSmall().withWeight(500), Qt::white,
                      m_caption, 4, Qt::AlignRight | Qt::AlignVCenter);
    caption->setObjectName(QStringLiteral("imageCardCaptionText"));
    captionLayout->addWidget(caption);

    if (m_options.headerTextConfig) {
        UIKitChipAnnotationOptions chip;
        chip.text = m_options.headerTextConfig->text;
        chip.color = m_options.headerTextConfig->color;
        chip.lowercase = true;
        m_headerChip = new UIKitChipAnnotation(chip, m_stack);
        m_headerChip->setObjectName(QStringLiteral("imageCardHeader"));
    }
    m_tint = new UIKitPaintLayer(
        [this](QPainter &painter, const QWidget *self) {
            if (m_options.selected)
                painter.fillRect(self->rect(),
                                 UIKitColor::withOpacity(QColor::fromRgba(0xFFA422E1), 0.1));
        },
        m_stack);

    m_shimmer = new UIKitShimmerLoading(ground, m_options.isLoading, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_shimmer);
    m_taps = new UIKitTapRecognizer(m_stack, m_options.onTap, m_options.onDoubleTap);
}

int UIKitWebImageCard::imageInset() const
{
    return (m_options.coverFit ? 0 : 4) + (m_options.selected ? 4 : 0);
}

QColor UIKitWebImageCard::veilColor() const
{
    if (!m_hovered)
        return Qt::transparent;
    return UIKitTheme::isDarkMode(this) ? UIKitColor::withOpacity(QColor::fromRgba(0xFF121212), 0.5)
                                        : UIKitColor::withOpacity(Qt::white, 0.5);
}

void UIKitWebImageCard::onHover(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    m_veil->update();
}

void UIKitWebImageCard::layoutStack()
{
    const QRect area = m_stack->rect();
    m_frame->setGeometry(area);
    const int inset = imageInset();
    if (m_options.image)
        m_options.image->setGeometry(area.adjusted(inset, inset, -inset, -inset));
    m_veil->setGeometry(area);
    const QSize bottomLeftSize = m_bottomLeft->sizeHint();
    const int captionHeight = m_caption->sizeHint().height();
    m_caption->setGeometry(0, area.height() - captionHeight, area.width(), captionHeight);
    m_bottomLeft->setGeometry(8, area.height() - 8 - bottomLeftSize.height(),
                              bottomLeftSize.width(), bottomLeftSize.height());
    if (m_headerChip) {
        m_headerChip->resize(m_headerChip->sizeHint());
        m_headerChip->move(0, 0);
    }
    m_tint->setGeometry(area);
    m_frame->lower();
    if (m_options.image)
        m_options.image->stackUnder(m_veil);
    m_veil->raise();
    m_bottomLeft->raise();
    m_caption->raise();
    if (m_headerChip)
        m_headerChip->raise();
    m_tint->raise();
}

bool UIKitWebImageCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stack) {
        switch (event->type()) {
        case QEvent::Resize:
            layoutStack();
            break;
        case QEvent::Enter:
            onHover(true);
            break;
        case QEvent::Leave:
            onHover(false);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
