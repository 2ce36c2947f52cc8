#include "halvane/shared_widgets/dashboard_ui_kit.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

ThemedBackground::ThemedBackground(Role role, double cornerRadius, QWidget *content,
                                   QWidget *parent)
    : QWidget(parent), m_role(role), m_cornerRadius(cornerRadius)
{
    auto *layout = new QVBoxLayout(this);
    const int pad = role == Role::canvas ? DashboardUiKit::kContentPadding : 0;
    layout->setContentsMargins(pad, pad, pad, pad);
    if (content != nullptr) {
        layout->addWidget(content);
    }
}

QColor ThemedBackground::currentColor() const
{
    return m_role == Role::canvas ? UIKitColor::getAppCanvasColor(this)
                                  : UIKitColor::getAppCardColor(this);
}

void ThemedBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(path, currentColor());
}

DashboardWindowFrame::DashboardWindowFrame(const QString &title, const QString &windowId,
                                           QWidget *content, QWidget *parent)
    : QWidget(parent), m_windowId(windowId), m_title(new QLabel(title, this)), m_body(content)
{
    setObjectName(QStringLiteral("dashboardWindow"));
    m_title->setObjectName(QStringLiteral("dashboardWindowTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(UIKitTheme::ksBodyExtraSmall().font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *header = new QHBoxLayout();
    header->setContentsMargins(8, 4, 8, 4);
    header->addWidget(m_title, 1);
    auto *collapse = new QToolButton(this);
    collapse->setObjectName(QStringLiteral("dashboardWindowCollapse"));
    collapse->setText(QStringLiteral("−"));
    collapse->setCheckable(true);
    connect(collapse, &QToolButton::toggled, this, [this](bool collapsed) {
        if (m_body != nullptr) {
            m_body->setVisible(!collapsed);
        }
    });
    auto *menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("dashboardWindowMenu"));
    menuButton->setText(QStringLiteral("⋮"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(menuButton);
    menu->addAction(QStringLiteral("Collapse"), collapse, [collapse] { collapse->toggle(); });
    menuButton->setMenu(menu);
    header->addWidget(collapse);
    header->addWidget(menuButton);
    layout->addLayout(header);
    if (m_body != nullptr) {
        m_body->setParent(this);
        layout->addWidget(m_body, 1);
    }
}

bool DashboardWindowFrame::isCollapsed() const
{
    return m_body != nullptr && m_body->isHidden();
}

QWidget *DashboardUiKit::buildWindowContentWidget(const QString &title, const QString &windowId,
                                                  QWidget *content)
{
    auto *body = new ThemedBackground(ThemedBackground::Role::canvas, 0, content);
    return new DashboardWindowFrame(title, windowId, body);
}

QWidget *DashboardUiKit::buildFullWidthWithBackground(QWidget *content)
{
    auto *box = new ThemedBackground(ThemedBackground::Role::card, kCornerRadius, content);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}

QWidget *DashboardUiKit::buildExpandedWithBackground(QWidget *content)
{
    auto *box = new ThemedBackground(ThemedBackground::Role::card, kCornerRadius, content);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    box->setProperty("dashboardExpanded", true);
    return box;
}

QWidget *DashboardUiKit::buildColumnWindowLayout(const std::vector<QWidget *> &blocks)
{
    auto *column = new QWidget();
    column->setObjectName(QStringLiteral("dashboardColumn"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const bool expanded = blocks[i]->property("dashboardExpanded").toBool();
        layout->addWidget(blocks[i], expanded ? 1 : 0);
        if (i + 1 < blocks.size()) {
            layout->addSpacing(kColumnGap);
        }
    }
    return column;
}

} // namespace halvane
