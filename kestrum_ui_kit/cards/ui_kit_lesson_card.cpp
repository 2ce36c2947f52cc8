#include "kestrum_ui_kit/cards/ui_kit_lesson_card.h"

#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitLessonCard::UIKitLessonCard(LessonCardOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("lessonCard"));
    const QColor text = UIKitColor::getTextColor(parent);
    const double progressValue = std::clamp(m_options.progress, 0.0, 1.0);
    const QColor accent = m_options.accentColor;
    m_tile = new UIKitPaintLayer([progressValue, accent](QPainter &painter, const QWidget *self) {
        QPainterPath path;
        path.addRoundedRect(QRectF(self->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.fillPath(path, UIKitColor::getAppCardColor(self));
        painter.fillRect(QRectF(0, self->height() - 1, self->width() * progressValue, 1), accent);
        painter.setPen(QPen(UIKitColor::getWebBorderColor(self), 1));
        painter.drawPath(path);
    });
    m_tile->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_tile->setFixedHeight(200);
    auto *column = new QVBoxLayout(m_tile);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    auto *chips = new QHBoxLayout;
    UIKitChipOptions kind;
    kind.text = QStringLiteral("Lesson");
    kind.color = text;
    kind.outlined = true;
    kind.showBorder = true;
    kind.padding = QMargins();
    chips->addWidget(new UIKitChip(kind, m_tile));
    chips->addStretch(1);
    if (m_options.tag) {
        UIKitChipOptions tag;
        tag.text = *m_options.tag;
        tag.color = accent;
        tag.showBorder = true;
        tag.padding = QMargins();
        chips->addWidget(new UIKitChip(tag, m_tile));
    }
    column->addLayout(chips);
    column->addStretch(1);
    column->addWidget(
        new UIKitAutoSizeText(m_options.title, UIKitTheme::ksHeading3(), text, 3, 12, m_tile));
    if (m_options.description) {
        column->addSpacing(10);
        auto *description = new UIKitAutoSizeText(*m_options.description, UIKitTheme::ksBodySmall(),
                                                  text, 5, 12, m_tile);
        description->setContentsMargins(0, 0, 48, 0);
        column->addWidget(description);
    }
    column->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    bottom->addWidget(
        new UIKitGlyphView(UIKitIcon::light(0xF2F2), 12.8, text, QSize(13, 13), m_tile));
    QLabel *minutes =
        makeTextLabel(durationText(), UIKitTheme::ksBodySmall().withWeight(400), text, m_tile);
    minutes->setObjectName(QStringLiteral("lessonDuration"));
    bottom->addWidget(minutes);
    bottom->addWidget(makeTextLabel(QStringLiteral("minutes"), UIKitTheme::ksBodyExtraSmall(),
                                    QColor::fromRgba(0xFF9C9FA6), m_tile));
    bottom->addStretch(1);
    const QColor fill = statusFill();
    const char32_t glyph = statusGlyph();
    auto *status = new UIKitPaintLayer(
        [fill, glyph, text](QPainter &painter, const QWidget *self) {
            QPainterPath path;
            path.addRoundedRect(QRectF(self->rect()), 4, 4);
            painter.fillPath(path, fill);
            UIKitIcon::light(glyph).paint(painter, QRectF(self->rect()), 16,
                                          fill.alpha() == 0 ? text : QColor(Qt::white));
        },
        m_tile);
    status->setObjectName(QStringLiteral("lessonStatus"));
    status->setFixedSize(48, 48);
    bottom->addWidget(status);
    column->addLayout(bottom);
    for (QWidget *child : m_tile->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *zoom = new UIKitZoomAnimator(m_tile, m_options.onTap, std::nullopt, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zoom);
    UIKitColor::desaturate(state() == LessonState::locked, this);
}

LessonState UIKitLessonCard::state() const
{
    if (!m_options.onTap)
        return LessonState::locked;
    return m_options.completed ? LessonState::completed : LessonState::toDo;
}

char32_t UIKitLessonCard::statusGlyph() const
{
    switch (state()) {
    case LessonState::locked:
        return 0xF023;
    case LessonState::completed:
        return 0xF00C;
    case LessonState::toDo:
        return 0xF061;
    }
    return 0xF061;
}

QColor UIKitLessonCard::statusFill() const
{
    switch (state()) {
    case LessonState::locked:
        return UIKitColor::getAppCanvasColor(parentWidget());
    case LessonState::completed:
        return Qt::transparent;
    case LessonState::toDo:
        return m_options.accentColor;
    }
    return Qt::transparent;
}

QString UIKitLessonCard::durationText() const
{
    return m_options.duration.value_or(QStringLiteral("--"));
}

} // namespace kestrum::ui_kit
