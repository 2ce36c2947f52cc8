#include "kestrum_ui_kit/cards/ui_home_task_card.h"

#include "kestrum_ui_kit/cards/card_wave_shader.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_tap_recognizer.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {

QWidget *pill(const QString &text, const TextStyle &style, const QColor &fill,
              const QColor &textColor, QWidget *parent)
{
    auto *box = new UIKitPaintLayer(
        [fill](QPainter &painter, const QWidget *self) {
            QPainterPath path;
            path.addRoundedRect(QRectF(self->rect()), 12, 12);
            painter.fillPath(path, fill);
        },
        parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(makeTextLabel(text, style, textColor, box));
    return box;
}

} // namespace

UiHomeTaskCard::UiHomeTaskCard(HomeTaskCardOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("homeTaskCard"));
    setFixedSize(300, 350);
    const QColor accentColor = accent();
    const QColor text = UIKitColor::getTextColor(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    const std::optional<QString> uid = m_options.uid;
    const bool wave = showsWave();
    m_header = new UIKitPaintLayer(
        [uid, wave, accentColor](QPainter &painter, const QWidget *self) {
            const QRectF area(self->rect());
            if (!wave) {
                painter.fillRect(area, UIKitColor::withOpacity(accentColor, 0.15));
                return;
            }
            const TaskPalette palette = TaskPalette::forUid(*uid);
            CardWaveShader::paint(painter, area, palette.primary, palette.secondary,
                                  TaskPalette::timeForUid(*uid));
        },
        this);
    m_header->setObjectName(QStringLiteral("taskHeader"));
    m_header->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_header->setFixedHeight(100);
    auto *headerColumn = new QVBoxLayout(m_header);
    headerColumn->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    auto *disc = new UIKitPaintLayer(
        [icon = m_options.icon, accentColor](QPainter &painter, const QWidget *self) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QRectF(self->rect()));
            icon.paint(painter, QRectF(self->rect()), 20, accentColor);
        },
        m_header);
    disc->setFixedSize(36, 36);
    top->addWidget(disc);
    top->addStretch(1);
    if (m_options.contextMenu)
        top->addWidget(m_options.contextMenu);
    headerColumn->addLayout(top);
    headerColumn->addStretch(1);
    auto *labels = new QHBoxLayout;
    labels->setSpacing(8);
    labels->addWidget(pill(m_options.tag, UIKitTheme::ksLabelSmall().withWeight(600), Qt::white,
                           accentColor, m_header));
    if (m_options.codeText) {
        TextStyle mono = UIKitTheme::ksLabelSmall();
        mono.font.setFamily(QStringLiteral("monospace"));
        labels->addWidget(pill(*m_options.codeText, mono, UIKitColor::withOpacity(Qt::white, 0.7),
                               text, m_header));
    }
    labels->addStretch(1);
    headerColumn->addLayout(labels);
    column->addWidget(m_header);

    auto *body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(20, 20, 20, 20);
    bodyColumn->setSpacing(0);
    QLabel *title =
        makeTextLabel(m_options.title, UIKitTheme::ksHeading5().withWeight(700), text, body, 2);
    title->setObjectName(QStringLiteral("taskTitle"));
    bodyColumn->addWidget(title);
    if (m_options.subtitle) {
        bodyColumn->addSpacing(8);
        bodyColumn->addWidget(makeTextLabel(*m_options.subtitle, UIKitTheme::ksBodySmall(),
                                            UIKitColor::getTextColorL600D400(parent), body, 2));
    }
    bodyColumn->addStretch(1);
    if (!m_options.chips.isEmpty()) {
        auto *chips = new QHBoxLayout;
        for (QWidget *chip : std::as_const(m_options.chips))
            chips->addWidget(chip);
        chips->addStretch(1);
        bodyColumn->addLayout(chips);
        bodyColumn->addSpacing(16);
    }
    UIKitTypedButtonOptions button;
    button.onPressed = m_options.onTap;
    button.text = m_options.buttonText + QStringLiteral("  \u2192");
    button.color = accentColor;
    button.borderRadius = 4;
    button.height = 40;
    button.enabled = static_cast<bool>(m_options.onTap);
    m_button = makeButtonTypeOne(button, body);
    m_button->setObjectName(QStringLiteral("taskButton"));
    bodyColumn->addWidget(m_button);
    column->addWidget(body, 1);
    if (m_options.onTap) {
        setCursor(Qt::PointingHandCursor);
        new UIKitTapRecognizer(this, m_options.onTap, {});
    }
}

bool UiHomeTaskCard::showsWave() const
{
    return m_options.uid && !m_options.uid->isEmpty();
}

QColor UiHomeTaskCard::accent() const
{
    return m_options.accentColor.value_or(QColor::fromRgba(0xFFA422E1));
}

void UiHomeTaskCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 4, 4);
    for (int i = 1; i <= 2; ++i) {
        QPainterPath shadow;
        shadow.addRoundedRect(QRectF(rect()).adjusted(2, 2 + i, -2, -2 + i), 4, 4);
        painter.fillPath(shadow, QColor(0, 0, 0, 6));
    }
    painter.fillPath(path, m_options.backgroundColor.value_or(UIKitColor::getAppCardColor(this)));
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.drawPath(path);
}

} // namespace kestrum::ui_kit
