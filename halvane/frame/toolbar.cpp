#include "halvane/frame/toolbar.h"

#include "halvane/frame/toolbar_add_new_button.h"
#include "halvane/frame/toolbar_coworker_buttons.h"
#include "halvane/frame/toolbar_menu_button.h"
#include "halvane/frame/toolbar_navigation_buttons.h"
#include "halvane/frame/toolbar_profile_button.h"
#include "halvane/frame/toolbar_search_button.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace halvane::frame {

using kestrum::ui_kit::UIKitColor;

namespace {

QHBoxLayout *rowLayout(QWidget *area)
{
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

Toolbar::Toolbar(const FrameEnvironment &env, ToolbarOptions options, QWidget *parent)
    : QWidget(parent), m_env(env), m_options(std::move(options)), m_left(new QWidget(this)),
      m_center(new QWidget(this)), m_right(new QWidget(this)), m_leftLayout(rowLayout(m_left)),
      m_centerLayout(rowLayout(m_center)), m_rightLayout(rowLayout(m_right))
{
    setObjectName(QStringLiteral("hv-common-toolbar"));
    setFixedHeight(kHeight);
    m_left->setObjectName(QStringLiteral("hv-common-toolbar-left"));
    m_center->setObjectName(QStringLiteral("hv-common-toolbar-center"));
    m_right->setObjectName(QStringLiteral("hv-common-toolbar-right"));
    auto *bar = rowLayout(this);
    bar->setContentsMargins(0, 0, 0, 1); // the bottom border
    bar->addWidget(m_left, 0);
    bar->addWidget(m_center, 1);
    bar->addWidget(m_right, 0);
    m_centerLayout->addStretch(1);
    m_centerLayout->addStretch(1);
    for (QWidget *item : m_options.leftItems)
        if (item)
            item->setParent(m_left);
    for (QWidget *item : m_options.centerItems)
        if (item)
            item->setParent(m_center);
    for (QWidget *item : m_options.rightItems)
        if (item)
            item->setParent(m_right);
    rebuild();
    if (m_env.currentUser)
        m_env.currentUser->listen(this, [this](const users::CurrentUserState &) { rebuild(); });
}

Toolbar::~Toolbar()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

int Toolbar::windowWidth() const
{
    return window() ? window()->width() : width();
}

QWidget *Toolbar::defaultItem(QWidget *item)
{
    m_defaults.emplace_back(item);
    return item;
}

void Toolbar::clearArea(QHBoxLayout *layout)
{
    for (int i = layout->count() - 1; i >= 0; --i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!item->widget())
            continue;
        layout->takeAt(i);
        delete item;
    }
}

void Toolbar::rebuild()
{
    clearArea(m_leftLayout);
    clearArea(m_centerLayout);
    clearArea(m_rightLayout);
    for (const QPointer<QWidget> &item : m_defaults) {
        if (item) {
            item->hide();
            item->deleteLater();
        }
    }
    m_defaults.clear();

    const UserKind kind = currentUserKind(m_env);
    const bool wide = isWide(windowWidth());
    m_builtWide = wide;
    const bool defaults = !m_options.hideDefaultItems;

    // Left area.
    if (defaults) {
        if (m_options.showMenuButton)
            m_leftLayout->addWidget(defaultItem(new ToolbarMenuButton(m_env, m_left)));
        if (wide)
            m_leftLayout->addWidget(defaultItem(new ToolbarNavigationButtons(m_env, m_left)));
        if (kind.isCustomer && !m_options.centerItems.empty())
            m_leftLayout->addWidget(defaultItem(
                new ToolbarSearchButton(m_env, m_options.searchExtraParams, false, m_left)));
    }
    for (QWidget *item : m_options.leftItems)
        if (item)
            m_leftLayout->addWidget(item);

    // Centre: between the two stretches.
    int position = 1;
    if (m_options.centerItems.empty()) {
        if (kind.isCustomer && defaults)
            m_centerLayout->insertWidget(
                position++, defaultItem(new ToolbarSearchButton(m_env, m_options.searchExtraParams,
                                                                true, m_center)));
    } else {
        for (QWidget *item : m_options.centerItems) {
            if (!item)
                continue;
            item->setSizePolicy(QSizePolicy::Maximum, item->sizePolicy().verticalPolicy());
            m_centerLayout->insertWidget(position++, item);
        }
    }

    // Right area.
    for (QWidget *item : m_options.rightItems)
        if (item)
            m_rightLayout->addWidget(item);
    if (defaults) {
        if (kind.isCustomer && m_options.showAddNewButton)
            m_rightLayout->addWidget(defaultItem(new ToolbarAddNewButton(m_env, m_right)));
        if (kind.isCustomer && m_options.showHelpButtons && m_options.helpButton)
            m_rightLayout->addWidget(defaultItem(m_options.helpButton(m_right)));
        if (!kind.isCustomer && m_options.showCoworkerButtons) {
            m_rightLayout->addWidget(defaultItem(new ToolbarCoworkerHistory(m_env, m_right)));
            m_rightLayout->addWidget(defaultItem(new ToolbarCoworkerLessons(m_env, m_right)));
            m_rightLayout->addWidget(defaultItem(new ToolbarCoworkerWallet(m_env, m_right)));
        }
        if (!kind.isCustomer && m_options.showHelpButtons) {
            if (m_options.bugReportButton)
                m_rightLayout->addWidget(defaultItem(m_options.bugReportButton(m_right)));
            if (m_options.contactSupportButton)
                m_rightLayout->addWidget(defaultItem(m_options.contactSupportButton(m_right)));
        }
        m_rightLayout->addWidget(defaultItem(new ToolbarProfileButton(m_env, m_right)));
    }
    for (QWidget *item : areaItems(m_left))
        item->show();
    for (QWidget *item : areaItems(m_center))
        item->show();
    for (QWidget *item : areaItems(m_right))
        item->show();
}

std::vector<QWidget *> Toolbar::areaItems(const QWidget *area) const
{
    std::vector<QWidget *> items;
    const auto *layout = static_cast<const QHBoxLayout *>(area->layout());
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *widget = layout->itemAt(i)->widget())
            items.push_back(widget);
    return items;
}

void Toolbar::watchWindow()
{
    QWidget *top = window();
    if (top == this || top == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    top->installEventFilter(this);
}

void Toolbar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
    if (m_builtWide != isWide(windowWidth()))
        rebuild();
}

void Toolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (window() == this && m_builtWide != isWide(windowWidth()))
        rebuild();
}

bool Toolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize &&
        m_builtWide != isWide(windowWidth()))
        rebuild();
    return QWidget::eventFilter(watched, event);
}

void Toolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), UIKitColor::getAppToolbarColor(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), UIKitColor::getBorderColor(this));
}

} // namespace halvane::frame
