#include "kestrum_ui_kit/empty/ui_kit_web_empty_view.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/animation/ui_kit_entrance_animator.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/effects/ui_kit_blur.h"
#include "kestrum_ui_kit/icons/ui_kit_shapes.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {

constexpr int kCardWidth = 480;
constexpr int kAccentOverhang = 10;
const QColor kEmptyViewOrange = QColor::fromRgba(0xFFFF5C00);

struct Preset
{
    const char *title;
    const char *subtitle; // nullptr: none
    char32_t glyph;       // 0: no icon
    bool cluster;
    const char *button; // nullptr: none
};

const Preset &preset(UIKitWebEmptyViewType type)
{
    static const Preset presets[] = {
        {"No datasets found",
         "This user has no public datasets or there are no datasets with such filters", 0xF1C0,
         true, "Upload Dataset"},
        {"Loading projects...", "Sometimes this takes a while...", 0xF492, false, nullptr},
        {"No projects found",
         "This user has no public projects or there are no projects with such filters", 0xF492,
         true, "New Project"},
        {"Profile information not available", "This user has no activity yet for this period.",
         0xF4FB, false, nullptr},
        {"Embeddings not available", "This dataset does not have embeddings enabled.", 0xE0E8,
         false, nullptr},
        {"Versioning not available", "This dataset does not have version control enabled.", 0xE13A,
         false, nullptr},
        {"Billing is disabled", "This project does not have billing enabled.", 0xF571, false,
         nullptr},
        {"How are we doing?",
         "As a part of the Kestrum Design Partner program,\nwe need your help to serve you "
         "better.\n\nSo please let us know what you think,\nafter all, we're building this for "
         "you! \xF0\x9F\x98\x8E",
         0xF4A5, false, "Submit Feedback"},
        {"No annotations available", "There are no completed projects\nwhich include this item.",
         0xE213, false, "New Project"},
        {"No model runs available", "There are no models that have been run on this item.", 0xE0C6,
         false, "Go to Models"},
        {"No datasets available", "Please upload your own or fork a public dataset", 0xF1C0, false,
         "Go to Datasets"},
        {"Models not available", "This user does not have models enabled.", 0xE0C6, false, nullptr},
        {"No history found", "The user desn't have any results", 0xF017, false, nullptr},
        {"404", "The page you are looking for can't be found.", 0x003F, false, "Go Home"},
        {"No issues found", nullptr, 0, false, nullptr},
    };
    return presets[static_cast<int>(type)];
}

// The 200 x 125 orange graphic: one icon, or a cluster of five.
class Graphic final : public QWidget
{
public:
    Graphic(UIKitWebEmptyViewIconConfig config, QWidget *parent) : QWidget(parent), m_config(config)
    {
        setObjectName(QStringLiteral("emptyViewGraphic"));
        setFixedSize(200, 125);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const UIKitIcon icon = withFreeGlyph(m_config.icon);
        if (!m_config.multipleIcons) {
            icon.paint(painter, QRectF(70, 10, 60, 60), 60, kEmptyViewOrange);
            return;
        }
        const bool dark = UIKitTheme::isDarkMode(this);
        icon.paint(painter, QRectF(60, 45, 80, 80), 80, kEmptyViewOrange);
        icon.paint(painter, QRectF(40, 0, 40, 40), 40,
                   QColor::fromRgba(dark ? 0xFFFCFB51 : 0xFFF7B100));
        icon.paint(painter, QRectF(120, 0, 40, 40), 40,
                   QColor::fromRgba(dark ? 0xFF88FB75 : 0xFF50CC3D));
        icon.paint(painter, QRectF(0, 25, 60, 60), 60, QColor::fromRgba(0xFF6FC1E0));
        icon.paint(painter, QRectF(140, 25, 60, 60), 60, QColor::fromRgba(0xFFA422E1));
    }

private:
    UIKitWebEmptyViewIconConfig m_config;
};

// The card: blurred backdrop, 1 px border, the circles drawing behind the column.
class Card final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        UIKitBlur::paintBackdrop(painter, this, QRectF(rect()), 20, 0);
        const QColor border = UIKitColor::getWebBorderColor(this);
        const QImage circles =
            UIKitShapes::getShape(UIKitWebEmptyView::backdropShapePath(), border);
        if (!circles.isNull())
            painter.drawImage(QPointF((width() - circles.width()) / 2.0, -250), circles);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setPen(QPen(border, 1));
        painter.drawPath(frame);
    }
};

QWidget *gap(int height, QWidget *parent)
{
    auto *spacer = new QWidget(parent);
    spacer->setFixedHeight(height);
    return spacer;
}

} // namespace

QString UIKitWebEmptyView::backdropShapePath()
{
    return QStringLiteral("assets/shapes/medium/Circles.svg");
}

WebEmptyViewOptions UIKitWebEmptyView::predefinedOptions(UIKitWebEmptyViewType type,
                                                         std::function<void()> onTap)
{
    const Preset &p = preset(type);
    WebEmptyViewOptions options;
    options.textConfig.title = QString::fromUtf8(p.title);
    if (p.subtitle)
        options.textConfig.subtitle = QString::fromUtf8(p.subtitle);
    if (p.glyph)
        options.iconConfig = UIKitWebEmptyViewIconConfig{UIKitIcon::solid(p.glyph), p.cluster};
    if (p.button && onTap)
        options.buttonConfig = UIKitWebEmptyViewButtonConfig{QString::fromUtf8(p.button), onTap};
    return options;
}

UIKitWebEmptyView *UIKitWebEmptyView::fromPredefinedEnum(UIKitWebEmptyViewType type, bool asSliver,
                                                         std::function<void()> onTap,
                                                         QWidget *parent)
{
    WebEmptyViewOptions options = predefinedOptions(type, std::move(onTap));
    options.asSliver = asSliver;
    return new UIKitWebEmptyView(std::move(options), parent);
}

double UIKitWebEmptyView::sliverTopGap(double screenHeight)
{
    // A screen lower than 500 px would give a negative gap: the view then starts at the top.
    return std::max(0.0, 0.3 * (screenHeight - 500.0));
}

UIKitWebEmptyView::UIKitWebEmptyView(WebEmptyViewOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("emptyView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (m_options.asSliver) {
        const QScreen *screen = parent ? parent->screen() : nullptr;
        const double height = screen ? screen->geometry().height() : 0.0;
        outer->addSpacing(static_cast<int>(sliverTopGap(height)));
    }
    m_stack = new QWidget(this);
    m_stack->setObjectName(QStringLiteral("emptyViewStack"));
    m_stack->setAttribute(Qt::WA_Hover);
    m_stack->installEventFilter(this);
    outer->addWidget(m_stack, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    m_card = new Card(m_stack);
    m_card->setObjectName(QStringLiteral("emptyViewCard"));
    m_card->setFixedWidth(kCardWidth);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(gap(40, m_card));
    if (m_options.iconConfig) {
        m_graphic = new Graphic(*m_options.iconConfig, m_card);
        column->addWidget(m_graphic, 0, Qt::AlignHCenter);
    }
    column->addWidget(gap(24, m_card));
    const QColor text = UIKitColor::getTextColor(parent);
    QLabel *title = makeTextLabel(m_options.textConfig.title, UIKitTheme::ksHeading3(), text,
                                  m_card, 2, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("emptyViewTitle"));
    column->addWidget(title);
    column->addWidget(gap(16, m_card));
    auto *divider = new UIKitPaintLayer(
        [](QPainter &painter, const QWidget *self) {
            painter.fillRect(self->rect(), UIKitColor::getWebBorderColor(self));
        },
        m_card);
    divider->setFixedSize(400, 1);
    column->addWidget(divider, 0, Qt::AlignHCenter);
    column->addWidget(gap(16, m_card));
    TextStyle subtitleStyle = UIKitTheme::ksBodySmall();
    subtitleStyle.height = 2.0;
    QLabel *subtitle = makeTextLabel(m_options.textConfig.subtitle.value_or(QString()),
                                     subtitleStyle, text, m_card, 0, Qt::AlignCenter);
    subtitle->setObjectName(QStringLiteral("emptyViewSubtitle"));
    subtitle->setFixedWidth(360);
    subtitle->setMaximumHeight(QWIDGETSIZE_MAX);
    column->addWidget(subtitle, 0, Qt::AlignHCenter);
    column->addWidget(gap(40, m_card));
    if (m_options.buttonConfig) {
        UIKitTypedButtonOptions button;
        button.onPressed = m_options.buttonConfig->onTap;
        button.text = m_options.buttonConfig->label;
        button.width = 150;
        button.height = 35;
        button.color = UIKitColor::getAppCardColor(parent);
        button.borderColor = UIKitColor::getWebBorderColor(parent);
        button.textColor = text;
        auto *pushButton = makeButtonTypeOne(button, m_card);
        pushButton->setObjectName(QStringLiteral("emptyViewButton"));
        m_button = pushButton;
        column->addWidget(m_button, 0, Qt::AlignHCenter);
        column->addWidget(gap(40, m_card));
    }

    m_accent = new UIKitPaintLayer(
        [](QPainter &painter, const QWidget *self) {
            painter.fillRect(self->rect(), QColor::fromRgba(0xFFA422E1));
        },
        m_stack);
    m_accent->setFixedSize(20, 20);
    const QSize cardSize(kCardWidth, m_card->sizeHint().height());
    m_card->setFixedHeight(cardSize.height());
    m_stack->setFixedSize(cardSize.width() + kAccentOverhang, cardSize.height() + kAccentOverhang);
    layoutStack();
}

QString UIKitWebEmptyView::shownTitle() const
{
    const auto *title = m_card->findChild<QLabel *>(QStringLiteral("emptyViewTitle"));
    return title ? title->text() : QString();
}

QString UIKitWebEmptyView::shownSubtitle() const
{
    const auto *subtitle = m_card->findChild<QLabel *>(QStringLiteral("emptyViewSubtitle"));
    return subtitle ? subtitle->text() : QString();
}

int UIKitWebEmptyView::bubbleCount() const
{
    return static_cast<int>(m_bubbles.size());
}

void UIKitWebEmptyView::layoutStack()
{
    m_card->move(0, kAccentOverhang);
    m_accent->move(kCardWidth + kAccentOverhang - 20, 0);
    m_accent->raise();
}

void UIKitWebEmptyView::onHover(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    for (QWidget *bubble : std::as_const(m_bubbles))
        bubble->deleteLater();
    m_bubbles.clear();
    if (!hovered)
        return;
    struct Bubble
    {
        QRgb color;
        int delayMs;
        QPoint at; // top-left within the card
    };
    const int h = m_card->height();
    const Bubble bubbles[] = {
        {0xFFFCFB51, 0, QPoint(40, 100)},
        {0xFF88FB75, 100, QPoint(kCardWidth - 30 - 50, h - 150 - 50)},
        {0xFF6FC1E0, 200, QPoint(70, h - 50 - 50)},
    };
    for (const Bubble &b : bubbles) {
        const QColor color = QColor::fromRgba(b.color);
        auto *dot = new UIKitPaintLayer([color](QPainter &painter, const QWidget *self) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(QRectF(self->rect()));
        });
        dot->setFixedSize(50, 50);
        QWidget *animated =
            makeWebScaleAnimator(dot, std::chrono::milliseconds(b.delayMs), m_stack);
        animated->setObjectName(QStringLiteral("emptyViewBubble"));
        animated->setAttribute(Qt::WA_TransparentForMouseEvents);
        animated->setGeometry(QRect(b.at + QPoint(0, kAccentOverhang), QSize(50, 50)));
        animated->show();
        // Behind the card, so its blur softens them where they overlap.
        animated->lower();
        m_bubbles.append(animated);
    }
}

bool UIKitWebEmptyView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stack) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter)
            onHover(true);
        else if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave)
            onHover(false);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
