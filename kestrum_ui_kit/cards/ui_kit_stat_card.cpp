#include "kestrum_ui_kit/cards/ui_kit_stat_card.h"

#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitStatCard::UIKitStatCard(const StatCardOptions &options, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statCard"));
    auto *box = new UIKitPaintLayer([options](QPainter &painter, const QWidget *self) {
        QPainterPath path;
        path.addRoundedRect(QRectF(self->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.fillPath(path, options.backgroundColor);
        painter.setPen(QPen(options.borderColor, 1));
        painter.drawPath(path);
    });
    box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    box->setFixedHeight(90);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->addStretch(1);
    column->addWidget(makeTextLabel(options.value, UIKitTheme::ksHeading3(), options.textColor, box,
                                    1, Qt::AlignRight | Qt::AlignVCenter));
    column->addStretch(1);
    column->addWidget(makeTextLabel(options.label, UIKitTheme::ksLabelMedium(), options.textColor,
                                    box, 1, Qt::AlignRight | Qt::AlignVCenter));
    column->addStretch(1);
    for (QLabel *label : box->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animator = new UIKitZoomAnimator(box, options.onTap, std::nullopt, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_animator);
}

} // namespace kestrum::ui_kit
