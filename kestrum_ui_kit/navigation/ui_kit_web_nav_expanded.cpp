#include "kestrum_ui_kit/navigation/ui_kit_web_nav_expanded.h"

#include "kestrum_ui_kit/navigation/ui_kit_web_simple_nav_tile.h"

#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/decorations/ui_kit_animated_hover_grid.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

const QString &UIKitWebNavExpanded::noticeLine()
{
    static const QString line = QStringLiteral("\u00A9 Kestrum. All rights reserved.");
    return line;
}

UIKitWebNavExpanded::UIKitWebNavExpanded(WebNavExpandedOptions options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navExpanded"));
    setFixedWidth(kWidth);

    AnimatedHoverGridOptions grid;
    grid.color = UIKitColor::withOpacity(UIKitColor::getWebBorderColor(parent), 0.5);
    m_grid = new UIKitAnimatedHoverGrid(grid, this);

    m_column = new QWidget(this);
    m_column->setAttribute(Qt::WA_NoSystemBackground);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 8, 1, 0);
    column->setSpacing(0);

    m_list = new QScrollArea(m_column);
    m_list->setObjectName(QStringLiteral("navList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->setAutoFillBackground(false);
    // Built inside the scroll area from the start, so its tiles see the panel's theme.
    auto *listContent = new QWidget(m_list->viewport());
    listContent->setAutoFillBackground(false);
    auto *listColumn = new QVBoxLayout(listContent);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    auto *headerBlock = new QWidget(listContent);
    auto *headerColumn = new QVBoxLayout(headerBlock);
    headerColumn->setContentsMargins(16, 16, 16, 0);
    headerColumn->setSpacing(0);
    for (QWidget *element : std::as_const(options.header))
        headerColumn->addWidget(element);
    listColumn->addWidget(headerBlock);
    listColumn->addSpacing(16);
    for (const NavItem &item : std::as_const(options.items))
        listColumn->addWidget(buildNavTile(item, listContent));
    listColumn->addStretch(1);
    m_list->setWidget(listContent);
    column->addWidget(m_list, 1);

    m_footer = new QWidget(m_column);
    m_footer->setObjectName(QStringLiteral("navFooter"));
    auto *footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(24, 0, 24, 8);
    footer->setSpacing(0);
    footer->addSpacing(16);
    for (const NavItem &item : std::as_const(options.footerItems))
        footer->addWidget(buildNavTile(item, m_footer));
    const TextStyle small = UIKitTheme::ksBodyExtraSmall();
    const QColor textColor = defaultButtonIconColor(parent, ButtonStatus::idleAlt);
    if (options.footerText) {
        QLabel *version =
            makeTextLabel(*options.footerText, small, textColor, m_footer, 1, Qt::AlignCenter);
        version->setObjectName(QStringLiteral("navFooterText"));
        footer->addWidget(version);
        footer->addSpacing(4);
    }
    QLabel *notice = makeTextLabel(noticeLine(), small, textColor, m_footer, 1, Qt::AlignCenter);
    notice->setObjectName(QStringLiteral("navFooterText"));
    footer->addWidget(notice);
    column->addWidget(m_footer);
}

QStringList UIKitWebNavExpanded::footerTexts() const
{
    QStringList texts;
    for (const QLabel *label : m_footer->findChildren<QLabel *>(QStringLiteral("navFooterText")))
        texts << label->text();
    return texts;
}

void UIKitWebNavExpanded::resizeEvent(QResizeEvent *)
{
    m_grid->setGeometry(rect());
    m_column->setGeometry(rect());
    m_column->raise();
}

void UIKitWebNavExpanded::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), UIKitColor::getAppToolbarColor(this));
    painter.fillRect(QRect(width() - 1, 0, 1, height()), UIKitColor::getWebBorderColor(this));
}

} // namespace kestrum::ui_kit
