#include "kestrum_ui_kit/cards/ui_kit_large_primary_card.h"

#include "kestrum_ui_kit/cards/ui_kit_icon_value_description.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_primary_card_header.h"

#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/buttons/ui_kit_app_bar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitLargePrimaryCard::UIKitLargePrimaryCard(LargePrimaryCardOptions o, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("largePrimaryCard"));
    auto *frame = new UIKitPaintLayer([](QPainter &painter, const QWidget *self) {
        QPainterPath path;
        path.addRoundedRect(QRectF(self->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setPen(QPen(UIKitColor::getWebBorderColor(self), 1));
        painter.drawPath(path);
    });
    frame->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    const QColor text = UIKitColor::getTextColor(parent);

    auto *header = new UIKitPrimaryCardHeader(o.accentColor, o.shapeAsset, o.lightHeader, frame);
    auto *badges = new QHBoxLayout(header);
    badges->setContentsMargins(16, 16, 16, 16);
    auto badge = [&](UIKitIcon icon) {
        AppBarButtonOptions b;
        b.icon = icon;
        b.iconColor = o.accentColor;
        b.backgroundColor = o.surfaceColor;
        b.size = 72;
        b.iconSize = 40;
        return new UIKitAppBarButton(b, nullptr, header);
    };
    badges->addWidget(badge(o.icon), 0, Qt::AlignTop);
    badges->addStretch(1);
    if (o.secondaryIcon)
        badges->addWidget(badge(*o.secondaryIcon), 0, Qt::AlignTop);
    column->addWidget(header, 1);

    const QColor surface = o.surfaceColor;
    auto *lower = new UIKitPaintLayer(
        [surface](QPainter &painter, const QWidget *self) {
            painter.fillRect(self->rect(), surface);
        },
        frame);
    auto *content = new QVBoxLayout(lower);
    content->setContentsMargins(16, 16, 16, 16);
    auto *chips = new QHBoxLayout;
    UIKitChipOptions first;
    first.text = o.primaryChipText;
    first.color = UIKitColor::withOpacity(o.accentColor, 0.7);
    first.textColor = text;
    first.borderRadius = 4;
    first.showBorder = true;
    first.padding = QMargins();
    chips->addWidget(new UIKitChip(first, lower), 0, Qt::AlignTop);
    chips->addStretch(1);
    UIKitChipOptions second;
    second.text = o.secondaryChipText;
    second.color = o.secondaryChipColor.value_or(text);
    second.outlined = true;
    second.showBorder = true;
    second.padding = QMargins();
    chips->addWidget(new UIKitChip(second, lower), 0, Qt::AlignTop);
    content->addLayout(chips);
    content->addStretch(1);
    TextStyle titleStyle = UIKitTheme::ksHeading2();
    titleStyle.height = 1.2;
    content->addWidget(new UIKitAutoSizeText(o.title, titleStyle, text, 1, 12, lower));
    content->addStretch(1);
    for (const QString &line : {o.description, o.secondaryDescription}) {
        content->addWidget(
            new UIKitAutoSizeText(line, UIKitTheme::ksBodyExtraSmall(), text, 3, 8, lower));
    }
    content->addStretch(1);
    auto *bottom = new QHBoxLayout;
    auto *facts = new QVBoxLayout;
    facts->setSpacing(4);
    auto addFact = [&](char32_t glyph, const QString &value, const QString &unit) {
        facts->addWidget(iconValueDescription(UIKitIcon::light(glyph), value, unit, lower));
        m_units << unit;
    };
    addFact(0xF2F2, o.duration, QStringLiteral("minutes"));
    if (o.taskCount)
        addFact(0xF302, *o.taskCount, QStringLiteral("tasks or less"));
    if (o.sessionCount)
        addFact(0xF5FD, *o.sessionCount, QStringLiteral("sessions"));
    if (o.hoursRemaining)
        addFact(0xF64A, *o.hoursRemaining, QStringLiteral("hours remaining"));
    bottom->addLayout(facts, 1);
    if (o.buttonConfig.iconOnly) {
        const bool iconOnly = *o.buttonConfig.iconOnly;
        UIKitTypedButtonOptions button;
        button.onPressed = o.onTap;
        button.height = 35;
        button.width = iconOnly ? 48 : 96;
        button.color = o.accentColor;
        button.borderColor = QColor(Qt::transparent);
        button.borderRadius = 4;
        button.animatePress = true;
        button.text =
            iconOnly ? QStringLiteral("\u2192") : o.buttonConfig.label.value_or(QString());
        UIKitPushButton *push = makeButtonTypeOne(button, lower);
        push->setObjectName(QStringLiteral("primaryCardButton"));
        // The card's tap covers the button: it takes no pointer input itself.
        push->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_buttonWidth = iconOnly ? 48 : 96;
        bottom->addWidget(push, 0, Qt::AlignBottom);
    }
    content->addLayout(bottom);
    for (QWidget *child : lower->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(lower, 1);

    auto *zoom = new UIKitZoomAnimator(frame, o.onTap, std::nullopt, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zoom);
}

} // namespace kestrum::ui_kit
