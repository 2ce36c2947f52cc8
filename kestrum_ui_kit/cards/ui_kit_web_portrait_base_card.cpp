#include "kestrum_ui_kit/cards/ui_kit_web_portrait_base_card.h"

#include "kestrum_ui_kit/cards/ui_kit_tap_recognizer.h"
#include "kestrum_ui_kit/cards/ui_kit_web_base_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_card_checkbox.h"

#include "kestrum_ui_kit/animation/ui_kit_shimmer.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {

// Stacks its children over the whole area on the canvas colour; the chip and the star keep
// their own size in the top corners.
class PreviewArea final : public QWidget
{
public:
    using QWidget::QWidget;
    QWidget *preview = nullptr;
    QWidget *overlay = nullptr;
    QWidget *chip = nullptr;
    QWidget *star = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (preview)
            preview->setGeometry(rect());
        if (overlay)
            overlay->setGeometry(rect());
        if (chip) {
            chip->resize(chip->sizeHint());
            chip->move(16, 16);
        }
        if (star)
            star->move(width() - star->width(), 0);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), UIKitColor::getAppCanvasColor(this));
    }
};

class Tint final : public QWidget
{
public:
    Tint(std::function<QColor()> color, QWidget *parent)
        : QWidget(parent), m_color(std::move(color))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color());
    }

private:
    std::function<QColor()> m_color;
};

// The star glyph with its 16 px padding: a tap target that swallows taps.
class Star final : public QWidget
{
public:
    Star(bool starred, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_starred(starred), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("cardStar"));
        setFixedSize(52, 52);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_onTap && rect().contains(event->position().toPoint()))
            m_onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF glyph(16, 16, 20, 20);
        UIKitIcon::solid(0xF005).paint(painter, glyph, 20,
                                       m_starred ? QColor::fromRgba(0xFFF7B100)
                                                 : UIKitColor::withOpacity(Qt::black, 0.35));
        UIKitIcon::light(0xF005).paint(painter, glyph, 20, Qt::white);
    }

private:
    bool m_starred;
    std::function<void()> m_onTap;
};

class FooterBar final : public QWidget
{
public:
    FooterBar(std::function<QColor()> line, QWidget *parent)
        : QWidget(parent), m_line(std::move(line))
    {
        setObjectName(QStringLiteral("cardFooterBar"));
        setFixedHeight(40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 1), m_line());
    }

private:
    std::function<QColor()> m_line;
};

} // namespace

UIKitWebPortraitBaseCard::UIKitWebPortraitBaseCard(PortraitBaseCardOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_selected(m_options.selected.value_or(false))
{
    setObjectName(QStringLiteral("portraitCard"));
    auto *frame = new QWidget(this);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *preview = new PreviewArea(frame);
    preview->setObjectName(QStringLiteral("cardPreviewArea"));
    m_previewArea = preview;
    if (m_options.preview) {
        m_options.preview->setParent(preview);
        preview->preview = m_options.preview;
    }
    m_overlay = new Tint([this] { return overlayColor(); }, preview);
    preview->overlay = m_overlay;
    if (m_options.label) {
        UIKitChipOptions chip;
        chip.text = *m_options.label;
        chip.icon = m_options.labelIcon;
        chip.showBorder = true;
        auto *labelChip = new UIKitChip(chip, preview);
        labelChip->setObjectName(QStringLiteral("cardLabelChip"));
        preview->chip = labelChip;
    }
    if (m_options.showStar) {
        m_star = new Star(m_options.starred, m_options.onStarTap, preview);
        preview->star = m_star;
    }
    column->addWidget(preview, 1);

    auto *content = new QWidget(frame);
    content->setObjectName(QStringLiteral("cardContentArea"));
    content->setFixedHeight(static_cast<int>(m_options.contentHeight));
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(16, 16, 16, 16);
    contentColumn->setSpacing(0);
    for (qsizetype i = 0; i < m_options.content.size(); ++i) {
        if (i > 0)
            contentColumn->addStretch(1);
        contentColumn->addWidget(m_options.content[i], 0, Qt::AlignLeft);
    }
    column->addWidget(content);

    if (m_options.footer) {
        m_footerBar = new FooterBar([this] { return footerLineColor(); }, frame);
        auto *row = new QHBoxLayout(m_footerBar);
        row->setContentsMargins(8, 0, 8, 0);
        if (m_options.footerLeading) {
            row->addWidget(m_options.footerLeading);
        } else {
            m_checkbox = new UIKitWebCardCheckbox(m_selected, 35, m_footerBar);
            row->addWidget(m_checkbox);
        }
        row->addStretch(1);
        if (m_options.status) {
            StatusIndicatorOptions status;
            status.status = *m_options.status;
            status.asChip = true;
            status.size = 12.8;
            row->addWidget(new UIKitWebStatusIndicator(status, m_footerBar));
            row->addStretch(1);
        }
        row->addSpacing(10);
        row->addWidget(m_options.footer);
        column->addWidget(m_footerBar);
    }

    WebBaseCardOptions base;
    base.selected = m_selected;
    base.elevated = true;
    base.interactive = true;
    base.margin = QMargins(8, 0, 8, 16);
    base.accentColor = m_options.accentColor;
    base.borderRadius = 4;
    m_base = new UIKitWebBaseCard(frame, base);

    m_shimmer = new UIKitShimmerLoading(m_base, m_options.isLoading, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_shimmer);

    std::function<void()> single;
    if (m_options.selectable)
        single = [this] { onSelected(); };
    else
        single = m_options.onTap;
    m_taps = new UIKitTapRecognizer(m_base, single, m_options.onTap);
}

QColor UIKitWebPortraitBaseCard::overlayColor() const
{
    return m_selected ? UIKitColor::withOpacity(m_options.accentColor, 0.25)
                      : QColor(Qt::transparent);
}

QColor UIKitWebPortraitBaseCard::footerLineColor() const
{
    if (m_selected)
        return m_options.accentColor;
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF2A2A2A : 0xFFE8E8E8);
}

void UIKitWebPortraitBaseCard::setOwnerSelected(std::optional<bool> selected)
{
    m_options.selected = selected;
    if (selected) {
        m_selected = *selected;
        applySelection();
    }
}

void UIKitWebPortraitBaseCard::onSelected()
{
    m_selected = !m_selected;
    applySelection();
}

void UIKitWebPortraitBaseCard::applySelection()
{
    m_base->setSelected(m_selected);
    if (m_checkbox)
        m_checkbox->setSelected(m_selected);
    m_overlay->update();
    if (m_footerBar)
        m_footerBar->update();
}

} // namespace kestrum::ui_kit
