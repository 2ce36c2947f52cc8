#include "kestrum_ui_kit/blocks/ui_kit_web_project_block.h"

#include "kestrum_ui_kit/blocks/ui_kit_web_project_base_block.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/decorations/ui_kit_web_project_badge.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
// Text drawn twice: a 3 px outline in the surface colour, then filled; at most two lines.
class OutlinedText final : public QWidget
{
public:
    OutlinedText(QString text, TextStyle style, std::function<QColor()> fill, QWidget *parent)
        : QWidget(parent), m_text(std::move(text)), m_style(std::move(style)),
          m_fill(std::move(fill))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(m_style.font);
        return QSize(
            200,
            int(std::ceil(metrics.lineSpacing() * lineCount(width() > 0 ? width() : 200))) + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QFontMetricsF metrics(m_style.font);
        QTextLayout layout(m_text, m_style.font);
        layout.beginLayout();
        double y = 2;
        for (int i = 0; i < 2; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width() - 4);
            QString part = m_text.mid(line.textStart(), line.textLength());
            if (i == 1 && line.textStart() + line.textLength() < m_text.size())
                part =
                    metrics.elidedText(m_text.mid(line.textStart()), Qt::ElideRight, width() - 4);
            path.addText(QPointF(2, y + metrics.ascent()), m_style.font, part.trimmed());
            y += metrics.lineSpacing();
        }
        layout.endLayout();
        const bool dark = UIKitTheme::isDarkMode(this);
        painter.strokePath(path, QPen(dark ? QColor::fromRgba(0xFF1B1B1B) : QColor(Qt::white), 3));
        painter.fillPath(path, m_fill());
    }

private:
    [[nodiscard]] int lineCount(int width) const
    {
        QTextLayout layout(m_text, m_style.font);
        layout.beginLayout();
        int lines = 0;
        while (lines < 2) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width - 4);
            ++lines;
        }
        layout.endLayout();
        return std::max(1, lines);
    }

    QString m_text;
    TextStyle m_style;
    std::function<QColor()> m_fill;
};
} // namespace

UIKitWebProjectBlock::UIKitWebProjectBlock(UIKitWebProjectBlockOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-project-block"));
    const UIKitWebProjectBlockKind kind = UIKitWebProjectBlockKind::of(m_options.type);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    const UIKitWebProjectBadgeLook look = badge();
    auto *badgeView = new UIKitWebProjectBadge(look.type, look.color, look.glyph, content);
    badgeView->setObjectName(QStringLiteral("hv-project-block-badge"));
    header->addWidget(badgeView, 0, Qt::AlignTop);
    QPointer<UIKitWebProjectBlock> self(this);
    auto *title = new OutlinedText(
        m_options.title, UIKitTheme::ksHeading4(),
        [self] { return self ? self->titleColor() : QColor(); }, content);
    title->setObjectName(QStringLiteral("hv-project-block-title"));
    header->addWidget(title, 1);
    column->addLayout(header);
    auto *description = new OutlinedText(
        m_options.description, UIKitTheme::ksBodyLarge().withWeight(300),
        [content] { return UIKitColor::getTextColor(content); }, content);
    description->setContentsMargins(8, 8, 8, 8);
    column->addWidget(description);
    column->addStretch(1);
    auto *bottom = new QHBoxLayout;
    for (const QString &chip : hashChips()) {
        UIKitChipOptions chipOptions;
        chipOptions.text = chip;
        chipOptions.color = kind.accent;
        chipOptions.icon = UIKitIcon::light(bottom->count() == 0 ? 0xE212 : 0xF002);
        chipOptions.margin = QMargins(0, 4, 4, 0);
        auto *view = new UIKitChip(chipOptions, content);
        view->setObjectName(QStringLiteral("hv-project-block-hash"));
        bottom->addWidget(view, 0, Qt::AlignBottom);
    }
    bottom->addStretch(1);
    if (m_options.inputCount)
        bottom->addWidget(m_options.inputCount, 0, Qt::AlignBottom);
    if (m_options.priceEstimate) {
        bottom->addStretch(1);
        bottom->addWidget(m_options.priceEstimate, 0, Qt::AlignBottom);
    }
    if (m_options.status) {
        bottom->addStretch(1);
        auto *indicator =
            new UIKitWebStatusIndicator({.status = *m_options.status, .size = 16}, content);
        bottom->addWidget(indicator, 0, Qt::AlignBottom);
    }
    column->addLayout(bottom);
    if (m_options.footer)
        column->addWidget(m_options.footer);

    UIKitWebProjectBaseBlockOptions base;
    base.child = content;
    if (m_options.showMenu)
        base.menuItems = m_options.menuItems;
    base.addStationItems = m_options.addStationItems;
    base.color = kind.accent;
    base.showAddStation = m_options.showAddStation;
    base.isSelected = m_options.isSelected;
    base.straightArrow = m_options.straightArrow;
    base.isHoverable = m_options.isHoverable;
    base.label = kind.caption;
    base.onTap = m_options.onTap;
    base.onMenuOpened = m_options.onMenuOpened;
    m_base = new UIKitWebProjectBaseBlock(std::move(base), this);
    setFixedSize(m_base->size());
}

UIKitWebProjectBadgeLook UIKitWebProjectBlock::badge() const
{
    return projectBadgeFor(m_options.type, m_options.status);
}

QColor UIKitWebProjectBlock::titleColor() const
{
    return m_options.status == UIKitStatus::error ? QColor::fromRgba(0xFFD93636)
                                                  : UIKitColor::getTextColor(this);
}

std::vector<QString> UIKitWebProjectBlock::hashChips() const
{
    std::vector<QString> chips;
    if (!m_options.primaryHash)
        return chips;
    chips.push_back(projectHashChipText(*m_options.primaryHash));
    if (m_options.secondaryHash)
        chips.push_back(projectHashChipText(*m_options.secondaryHash));
    return chips;
}

UIKitWebProjectAddBlock::UIKitWebProjectAddBlock(std::vector<UIKitDropdownMenuEntry> items,
                                                 std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-project-add-block"));
    auto *controller = new PopupMenuController(this);
    class Plus final : public QWidget
    {
    public:
        using QWidget::QWidget;
        QColor color;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            UIKitIcon::solid(0xE59E).paint(painter, QRectF(rect()), 32, color);
        }
    };
    auto *glyph = new Plus;
    glyph->setObjectName(QStringLiteral("hv-project-add-plus"));
    UIKitWebProjectBaseBlockOptions base;
    base.child = glyph;
    base.color = plusColor();
    base.showAddStation = true;
    base.straightArrow = true;
    base.isHoverable = true;
    base.onTap = std::move(onPressed);
    m_base = new UIKitWebProjectBaseBlock(std::move(base), nullptr);
    glyph->color = plusColor();
    UIKitDropdownMenuOptions menu;
    menu.items = std::move(items);
    menu.width = 200;
    menu.showArrow = false;
    menu.verticalMargin = 16;
    menu.horizontalMargin = 16;
    auto *wrap = new UIKitDropdownMenu(m_base, controller, std::move(menu), this);
    setFixedSize(m_base->size());
    wrap->setFixedSize(m_base->size());
}

QColor UIKitWebProjectAddBlock::plusColor() const
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF41454D : 0xFFB8BABF);
}

} // namespace kestrum::ui_kit
