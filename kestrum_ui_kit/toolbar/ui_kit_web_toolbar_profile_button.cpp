#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_profile_button.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/toolbar/ui_kit_toolbar_content.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
// The chevron after the avatar.
class ProfileChevron final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintToolbarContent(painter, QRectF(rect()),
                            {toolbarChevron(defaultButtonIconColor(this, ButtonStatus::idle))});
    }
};
} // namespace

UIKitWebToolbarProfileButton::UIKitWebToolbarProfileButton(
    std::vector<UIKitDropdownMenuEntry> items, QWidget *avatar, QWidget *parent)
    : QWidget(parent), m_controller(new PopupMenuController(this)), m_avatar(avatar)
{
    ToolbarButtonOptions options;
    options.color = Qt::transparent;
    options.hoverColor = defaultButtonBaseColor(parent, ButtonStatus::hover);
    options.tapColor = defaultButtonBaseColor(parent, ButtonStatus::tap);
    options.width = 60;
    options.height = 51;
    options.borderRadius = 0;
    options.animatePress = true;
    QPointer<PopupMenuController> controller = m_controller;
    options.onPressed = [controller] {
        if (controller)
            controller->showMenu();
    };
    m_button = new UIKitWebBaseToolbarButton(options, parent);
    auto *row = new QHBoxLayout(m_button);
    row->setContentsMargins(0, 2, 0, 0);
    row->setSpacing(10);
    row->addStretch();
    if (m_avatar) {
        m_avatar->setParent(m_button);
        m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_avatar);
    }
    auto *chevron = new ProfileChevron(m_button);
    chevron->setFixedSize(8, 8);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron);
    row->addStretch();
    UIKitDropdownMenuOptions menu;
    menu.items = std::move(items);
    menu.width = 250;
    menu.showArrow = false;
    menu.verticalMargin = 16;
    menu.horizontalMargin = 16;
    m_menu = new UIKitDropdownMenu(m_button, m_controller, std::move(menu), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_menu);
}

} // namespace kestrum::ui_kit
