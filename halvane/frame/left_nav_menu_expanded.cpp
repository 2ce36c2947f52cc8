#include "halvane/frame/left_nav_menu_expanded.h"
#include "halvane/frame/rebuilding_view.h"
#include "halvane/i18n/texts_for.h"

#include "halvane/frame/left_nav_bloc.h"
#include "halvane/i18n/s.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

LeftNavEntryRow::LeftNavEntryRow(LeftNavEntry entry, int depth, QWidget *parent)
    : QWidget(parent), m_entry(std::move(entry)), m_depth(depth)
{
    setObjectName(QStringLiteral("hv-common-left-nav-") + leftNavMenuIdName(m_entry.id));
    setFixedHeight(40);
    setAttribute(Qt::WA_Hover);
    if (m_entry.onTap && m_entry.isEnabled)
        setCursor(Qt::PointingHandCursor);
}

void LeftNavEntryRow::tap()
{
    if (m_entry.isEnabled && m_entry.onTap)
        m_entry.onTap();
}

void LeftNavEntryRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void LeftNavEntryRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void LeftNavEntryRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

void LeftNavEntryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = UIKitColor::getTextColor(this);
    const QColor primary(0xA4, 0x22, 0xE1);
    QColor color = m_entry.isActive ? primary : text;
    if (!m_entry.isEnabled)
        color = UIKitColor::withOpacity(text, 0.4);
    if (m_hovered && m_entry.isEnabled && m_entry.onTap)
        painter.fillRect(rect().adjusted(8, 2, -8, -2), UIKitColor::getBackground3(this));
    const double left = std::max(16.0, m_entry.horizontalPadding) + m_depth * 16;
    const UIKitIcon &icon = m_entry.isActive ? m_entry.activeIcon : m_entry.icon;
    icon.paint(painter, QRectF(left, 0, 20, height()), 16, color);
    TextStyle style = m_entry.isGroup ? UIKitTheme::ksLabelSmall() : UIKitTheme::ksBodySmall();
    painter.setFont(style.font);
    painter.setPen(color);
    const QString title = m_entry.isGroup ? m_entry.title.toUpper() : m_entry.title;
    const QRectF textBox(left + 30, 0, width() - left - 40, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, title);
    if (m_entry.showAdminLabel) {
        const double titleWidth = QFontMetricsF(style.font).horizontalAdvance(title);
        const QRectF label(textBox.left() + titleWidth + 8, height() / 2.0 - 8, 44, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UIKitColor::withOpacity(primary, 0.2));
        painter.drawRoundedRect(label, 4, 4);
        painter.setPen(primary);
        painter.setFont(UIKitTheme::ksLabelExtraSmall().font);
        painter.drawText(label, Qt::AlignCenter, QStringLiteral("Admin"));
    }
}

LeftNavMenuExpanded::LeftNavMenuExpanded(const FrameEnvironment &env, QWidget *parent)
    : QWidget(parent), m_env(env), m_panel(new QWidget(this))
{
    setObjectName(QStringLiteral("hv-common-left-nav-expanded"));
    setAttribute(Qt::WA_Hover);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, kRightPadding, 0);
    outer->setSpacing(0);
    m_panel->setFixedWidth(kPanelWidth);
    outer->addWidget(m_panel);
    new QVBoxLayout(m_panel);
    setFixedWidth(kPanelWidth + kRightPadding);
    rebuild();
    if (m_env.leftNav)
        m_env.leftNav->listen(this, [this](const LeftNavState &) { rebuild(); });
    if (m_env.currentUser)
        m_env.currentUser->listen(this, [this](const users::CurrentUserState &) { rebuild(); });
}

QString LeftNavMenuExpanded::appVersionString(const QWidget *context, const QString &version,
                                              const QString &buildNumber)
{
    return textsFor(context).helpButtonItemsVersion(version + QStringLiteral(" (") + buildNumber +
                                                    QStringLiteral(")"));
}

void LeftNavMenuExpanded::addEntry(QVBoxLayout *layout, const LeftNavEntry &entry, int depth)
{
    layout->addWidget(new LeftNavEntryRow(entry, depth, m_panel));
    if (entry.isGroup && entry.isExpanded)
        for (const LeftNavEntry &child : entry.children)
            addEntry(layout, child, depth + 1);
}

void LeftNavMenuExpanded::rebuild()
{
    auto *layout = static_cast<QVBoxLayout *>(m_panel->layout());
    clearLayoutWidgets(layout);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(0);
    const LeftNavState state = m_env.leftNav ? m_env.leftNav->state() : LeftNavState::initial();
    const UserKind kind = currentUserKind(m_env);
    const LeftNavItemFactory factory(m_env, state, this);
    for (const LeftNavEntry &entry : factory.buildNavItemsHeader())
        addEntry(layout, entry, 0);
    for (const LeftNavEntry &entry :
         factory.buildNavItemsTree(kind.isCustomer, kind.isCoworker, kind.isStaff))
        addEntry(layout, entry, 0);
    layout->addStretch(1);
    for (const LeftNavEntry &entry : factory.buildNavItemsFooter(kind.isCoworker))
        addEntry(layout, entry, 0);
    const auto version = m_env.appVersion ? m_env.appVersion() : std::nullopt;
    if (version) {
        auto *label = new QLabel(appVersionString(this, version->first, version->second), m_panel);
        label->setObjectName(QStringLiteral("hv-common-left-nav-version"));
        label->setFont(UIKitTheme::ksBodyExtraSmall().font);
        label->setContentsMargins(16, 8, 16, 0);
        layout->addWidget(label);
    }
    showLayoutWidgets(layout);
}

void LeftNavMenuExpanded::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_env.leftNav)
        m_env.leftNav->add(LeftNavMenuOpeningRequested{});
}

void LeftNavMenuExpanded::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_env.leftNav)
        m_env.leftNav->add(LeftNavMenuClosingRequested{});
}

void LeftNavMenuExpanded::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect panel(0, 0, kPanelWidth, height());
    painter.fillRect(panel, UIKitColor::getAppToolbarColor(this));
    painter.fillRect(QRect(kPanelWidth - 1, 0, 1, height()), UIKitColor::getBorderColor(this));
}

} // namespace halvane::frame
