#include "kestrum_ui_kit/cards/ui_kit_small_primary_card.h"

#include "kestrum_ui_kit/cards/ui_kit_icon_value_description.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_primary_card_header.h"

#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitSmallPrimaryCard::UIKitSmallPrimaryCard(SmallPrimaryCardOptions o, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("smallPrimaryCard"));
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
    const QColor card = UIKitColor::getAppCardColor(parent);

    auto *header = new UIKitPrimaryCardHeader(o.accentColor, o.shapeAsset, o.lightHeader, frame);
    auto *discs = new QHBoxLayout(header);
    discs->setContentsMargins(12, 0, 12, 0);
    auto disc = [&](UIKitIcon icon) {
        auto *view = new UIKitPaintLayer(
            [card, icon, accent = o.accentColor](QPainter &painter, const QWidget *self) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(card);
                painter.drawEllipse(QRectF(self->rect()));
                icon.paint(painter, QRectF(self->rect()), 16, accent);
            },
            header);
        view->setFixedSize(32, 32);
        return view;
    };
    discs->addWidget(disc(o.icon), 0, Qt::AlignVCenter);
    discs->addStretch(1);
    if (o.secondaryIcon)
        discs->addWidget(disc(*o.secondaryIcon), 0, Qt::AlignVCenter);
    column->addWidget(header, 1);

    auto *body = new UIKitPaintLayer(
        [card](QPainter &painter, const QWidget *self) { painter.fillRect(self->rect(), card); },
        frame);
    auto *content = new QVBoxLayout(body);
    content->setContentsMargins(12, 12, 12, 12);
    auto *chips = new QHBoxLayout;
    UIKitChipOptions first;
    first.text = o.primaryChipText;
    first.color = text;
    first.outlined = true;
    first.showBorder = true;
    first.padding = QMargins();
    chips->addWidget(new UIKitChip(first, body), 0, Qt::AlignTop);
    chips->addStretch(1);
    if (o.secondaryChipText) {
        UIKitChipOptions second = first;
        second.text = *o.secondaryChipText;
        second.color = o.secondaryChipColor;
        chips->addWidget(new UIKitChip(second, body), 0, Qt::AlignTop);
    }
    content->addLayout(chips);
    content->addStretch(1);
    content->addWidget(new UIKitAutoSizeText(o.title, UIKitTheme::ksHeading5(), text, 2, 12, body));
    content->addStretch(1);
    content->addWidget(
        new UIKitAutoSizeText(o.description, UIKitTheme::ksBodyExtraSmall(), text, 3, 8, body));
    content->addStretch(1);
    const QString pay = QStringLiteral("$") + o.payRate;
    content->addWidget(
        iconValueDescription(UIKitIcon::light(0xF09D), pay, QStringLiteral("per hour"), body));
    content->addSpacing(4);
    content->addWidget(
        iconValueDescription(UIKitIcon::light(0xF302), o.taskCount, QStringLiteral("tasks"), body));
    m_facts = {pay + QStringLiteral(" per hour"), o.taskCount + QStringLiteral(" tasks")};
    for (QWidget *child : body->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(body, 3);

    auto *zoom = new UIKitZoomAnimator(frame, o.onTap, std::nullopt, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zoom);
}

} // namespace kestrum::ui_kit
