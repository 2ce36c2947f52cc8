#include "halvane/frame/page_header.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace halvane::frame {

using kestrum::ui_kit::UIKitColor;

namespace {

// The tabs' row: as wide as the tabs need, and at least the header row's width.
class TabsRow final : public QWidget
{
public:
    [[nodiscard]] QSize sizeHint() const override
    {
        QSize hint = QWidget::sizeHint();
        hint.setWidth(std::max(hint.width(), PageHeader::kRowWidth));
        return hint;
    }
};

// The kit's horizontal bar: 6 px thumb with 4 px around it.
constexpr int kScrollBarThickness = 14;

} // namespace

PageHeader::PageHeader(QWidget *title, std::vector<QWidget *> tabs,
                       std::optional<std::vector<QWidget *>> actions, QWidget *parent)
    : QWidget(parent), m_titleRow(new QWidget(this)), m_tabsRow(new TabsRow)
{
    setObjectName(QStringLiteral("hv-common-page-header"));
    auto *column = new QVBoxLayout(this);
    // The bottom border lies inside the box, under the tabs.
    column->setContentsMargins(kPadding, kPadding, kPadding, 1);
    column->setSpacing(0);

    // The title row is 1500 wide where the window allows; a narrower window shrinks it rather
    // than pushing the actions out of sight.
    m_titleRow->setObjectName(QStringLiteral("hv-common-page-header-title-row"));
    m_titleRow->setMaximumWidth(kRowWidth);
    m_titleRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *titleLayout = new QHBoxLayout(m_titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    if (title)
        titleLayout->addWidget(title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addStretch(1);
    if (actions) {
        m_actions = new QWidget(m_titleRow);
        m_actions->setObjectName(QStringLiteral("hv-common-page-header-actions"));
        auto *actionsLayout = new QHBoxLayout(m_actions);
        actionsLayout->setContentsMargins(0, 0, 0, 0);
        for (QWidget *action : *actions)
            if (action)
                actionsLayout->addWidget(action);
        titleLayout->addWidget(m_actions, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    auto *titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(0);
    titleLine->addWidget(m_titleRow, 1);
    titleLine->addStretch(0);
    column->addLayout(titleLine);
    column->addSpacing(kTabsGap);

    // Tabs: at least 1500 wide, wider when they need it, spread evenly over the row, under the
    // kit's horizontal scroll bar.
    m_tabsRow->setObjectName(QStringLiteral("hv-common-page-header-tabs"));
    auto *tabsLayout = new QHBoxLayout(m_tabsRow);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    tabsLayout->setSpacing(0);
    tabsLayout->addStretch(1);
    for (QWidget *tab : tabs) {
        if (!tab)
            continue;
        tabsLayout->addWidget(tab);
        tabsLayout->addStretch(1);
    }
    kestrum::ui_kit::UIKitScrollbarOptions scrollOptions;
    scrollOptions.orientation = Qt::Horizontal;
    m_tabsScroll = new kestrum::ui_kit::UIKitScrollbar(m_tabsRow, scrollOptions, this);
    m_tabsScroll->setObjectName(QStringLiteral("hv-common-page-header-tabs-scroll"));
    m_tabsScroll->viewport()->setAutoFillBackground(false);
    m_tabsScroll->setFixedHeight(m_tabsRow->sizeHint().height() + kScrollBarThickness);
    column->addWidget(m_tabsScroll);
}

void PageHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), UIKitColor::getAppCanvasColor(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), UIKitColor::getWebBorderColor(this));
}

} // namespace halvane::frame
