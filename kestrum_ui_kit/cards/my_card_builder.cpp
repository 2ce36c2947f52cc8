#include "kestrum_ui_kit/cards/my_card_builder.h"

#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_tap_recognizer.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

std::pair<bool, bool> MyCardBuilder::roundedCorners(int index) const
{
    return {index == 0, index == static_cast<int>(m_options.contents.size()) - 1};
}

MyCardBuilder::MyCardBuilder(MyCardBuilderOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("myCardBuilder"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (m_options.title) {
        auto *title = new UIKitAutoSizeText(m_options.title->toUpper(), UIKitTheme::ksLabelLarge(),
                                            QColor::fromRgba(0xFF9C9FA6), 1, 12, this);
        title->setContentsMargins(16, 16, 16, 0);
        outer->addWidget(title);
    }
    const QColor cardColor = m_options.color.value_or(UIKitColor::getAppCardColor(parent));
    auto *card = new UIKitPaintLayer(
        [cardColor](QPainter &painter, const QWidget *self) {
            QPainterPath path;
            path.addRoundedRect(QRectF(self->rect()), 4, 4);
            painter.fillPath(path, cardColor);
        },
        this);
    card->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QColor divider = m_options.dividerColor.value_or(
        UIKitTheme::isDarkMode(parent) ? QColor::fromRgba(0xFF121212) : QColor(Qt::white));
    const int count = static_cast<int>(m_options.contents.size());
    for (int i = 0; i < count; ++i) {
        const MyContent &content = m_options.contents[i];
        const auto [top, bottom] = roundedCorners(i);
        const std::optional<QColor> tile = content.tileColor;
        auto *row = new UIKitPaintLayer(
            [tile, top, bottom](QPainter &painter, const QWidget *self) {
                if (!tile)
                    return;
                QPainterPath path;
                const QRectF r(self->rect());
                path.addRoundedRect(r, 4, 4);
                if (!top)
                    path.addRect(QRectF(r.left(), r.top(), r.width(), r.height() / 2));
                if (!bottom)
                    path.addRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2));
                painter.fillPath(path.simplified(), *tile);
            },
            card);
        row->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        row->setObjectName(QStringLiteral("myCardRow"));
        auto *rowLayout = new QHBoxLayout(row);
        const int side = m_options.flat ? 0 : 16;
        rowLayout->setContentsMargins(side, 4, side, 4);
        rowLayout->setSpacing(0);
        if (content.leading) {
            auto *box = new QWidget(row);
            box->setFixedWidth(20);
            auto *boxLayout = new QHBoxLayout(box);
            boxLayout->setContentsMargins(0, 0, 0, 0);
            boxLayout->addWidget(content.leading(box), 0, Qt::AlignCenter);
            rowLayout->addWidget(box);
        }
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(content.leading ? 16 : 0, 0, 0, 0);
        texts->setSpacing(0);
        if (content.title)
            texts->addWidget(
                makeTextLabel(*content.title, UIKitTheme::ksBodyRegular(),
                              content.titleColor.value_or(UIKitColor::getTextColor(parent)), row));
        else if (content.titleElement)
            texts->addWidget(content.titleElement(row));
        if (content.subtitleElement) {
            texts->addWidget(content.subtitleElement(row));
        } else if (content.subtitle) {
            texts->addSpacing(4);
            texts->addWidget(makeTextLabel(*content.subtitle, UIKitTheme::ksBodySmall(),
                                           QColor::fromRgba(0xFF676B73), row, 0));
        }
        rowLayout->addLayout(texts, 1);
        if (content.trailing)
            rowLayout->addWidget(content.trailing(row));
        if (content.disabled) {
            auto *dim = new QGraphicsOpacityEffect(row);
            dim->setOpacity(0.5);
            row->setGraphicsEffect(dim);
        } else if (content.onTap) {
            row->setCursor(Qt::PointingHandCursor);
            new UIKitTapRecognizer(row, content.onTap, {});
        }
        if (i > 0) {
            auto *hairline = new UIKitPaintLayer(
                [divider](QPainter &painter, const QWidget *self) {
                    painter.fillRect(self->rect(), divider);
                },
                card);
            hairline->setFixedHeight(1);
            column->addWidget(hairline);
            ++m_hairlines;
        }
        column->addWidget(row);
        m_rows.append(row);
    }
    auto *cardHolder = new QWidget(this);
    auto *holderLayout = new QVBoxLayout(cardHolder);
    holderLayout->setContentsMargins(16, m_options.title ? 20 : 0, 16, 20);
    holderLayout->addWidget(card);
    outer->addWidget(cardHolder);
}

} // namespace kestrum::ui_kit
