#include "halvane/datasets/sequences/view/menus/windows_tray_toolbar_menu.h"

#include "halvane/datasets/sequences/view/menus/sequence_menu_options.h"

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

using namespace kestrum::ui_kit;
using kestrum::common::MultiWindowLayoutControllerCubit;

namespace {

constexpr double kTrayMenuWidth = 200;
constexpr int kTrayBadgeSize = 16;

} // namespace

// The round count over the button's top right corner; it lets the pointer through.
class TrayCountBadge final : public QWidget
{
public:
    explicit TrayCountBadge(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kTrayBadgeSize, kTrayBadgeSize);
    }
    void setCount(int count)
    {
        if (m_count == count)
            return;
        m_count = count;
        setVisible(count > 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(UIKitColor::getWhite(this), 1));
        painter.setBrush(UIKitColor::getPrimary1(this));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        const TextStyle &style = UIKitTheme::ksBodyTiny();
        painter.setFont(style.font);
        painter.setPen(UIKitColor::getWhite(this));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
    }

private:
    int m_count = -1;
};

std::vector<TrayWindowEntry>
listedTrayWindows(const kestrum::common::MultiWindowLayoutControllerState &state)
{
    std::vector<TrayWindowEntry> windows;
    for (const auto &node : state.tray) {
        if (!node)
            continue;
        const QString id =
            kestrum::common::multiWindowElementIdText(node->definition().elementId());
        if (id == QLatin1String("cuboidGrid"))
            continue;
        windows.push_back({id == QLatin1String("lidarSceneNode") ? QStringLiteral("4D") : id, id});
    }
    return windows;
}

std::vector<UIKitDropdownMenuEntry>
windowsTrayMenuEntries(MultiWindowLayoutControllerCubit &controller)
{
    std::vector<UIKitDropdownMenuEntry> entries;
    const auto windows = listedTrayWindows(controller.state());
    if (windows.empty()) {
        UIKitDropdownMenuTitleItem title;
        title.text = QStringLiteral("No minimized windows");
        entries.emplace_back(title);
        return entries;
    }
    QPointer<MultiWindowLayoutControllerCubit> guard(&controller);
    for (const TrayWindowEntry &window : windows) {
        UIKitDropdownMenuButtonItem item;
        item.label = window.label;
        item.onTap = [guard, id = window.elementIdText] {
            if (!guard)
                return;
            for (const auto &node : guard->state().tray) {
                if (node && kestrum::common::multiWindowElementIdText(
                                node->definition().elementId()) == id) {
                    guard->removeFromTray(node);
                    return;
                }
            }
        };
        entries.emplace_back(std::move(item));
    }
    return entries;
}

WindowsTrayToolbarMenu::WindowsTrayToolbarMenu(MultiWindowLayoutControllerCubit *controller,
                                               QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-minimized-windows"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_controller) {
        hide();
        return;
    }
    UIKitWebDropdownIconButtonOptions options;
    options.icon = UIKitIcon::light(0xF2D1);
    options.tooltip = QStringLiteral("Minimized windows");
    options.menuWidth = kTrayMenuWidth;
    m_button = new UIKitWebDropdownIconButton(std::move(options), this);
    column->addWidget(m_button);
    m_badge = new TrayCountBadge(this);
    m_badge->raise();
    connect(m_controller, &kestrum::core::StateHolder::stateChanged, this, [this] { refresh(); });
    refresh();
}

void WindowsTrayToolbarMenu::refresh()
{
    m_badgeCount = static_cast<int>(listedTrayWindows(m_controller->state()).size());
    m_badge->setCount(m_badgeCount);
    m_button->menu()->setOptions(
        sequenceToolbarDropdownOptions(windowsTrayMenuEntries(*m_controller), kTrayMenuWidth));
}

void WindowsTrayToolbarMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_badge)
        m_badge->move(width() - kTrayBadgeSize - 4, 4);
}

} // namespace halvane::sequences
