#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/confirm_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/my_dialog.h"
#include "kestrum_ui_kit/headers/ui_kit_mobile_header.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/scaffold/ui_kit_web_scaffold.h"
#include "kestrum_ui_kit/steps/ui_kit_step_navigation_item.h"
#include "kestrum_ui_kit/tabs/ks_tabs.h"
#include "kestrum_ui_kit/tabs/ui_kit_tab_bar.h"
#include "kestrum_ui_kit/tabs/ui_kit_tab_page.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include "kestrum_core/time/clock.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>

#include <functional>
#include <memory>

namespace kestrum::ui_kit::gallery {

namespace {

using namespace std::chrono_literals;

QLabel *tabText(const QString &value, const TextStyle &style, const QColor &color)
{
    auto *label = new QLabel(value);
    label->setFont(style.font);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A plain filled panel standing in for page content.
class TabPanel final : public QWidget
{
public:
    TabPanel(QColor color, QSize hint = QSize()) : m_color(color), m_hint(hint) {}
    QSize sizeHint() const override { return m_hint.isValid() ? m_hint : QWidget::sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
    QSize m_hint;
};

QImage tabsScene(bool dark)
{
    Scene scene(dark, QSize(900, 560));
    QWidget *w = scene.window.get();
    const QColor body = UIKitColor::getTextColor(w);
    scene.place(caption(QStringLiteral("KsTabs: filled strip, icons, second tab selected"), w),
                {20, 6, 600, 20});
    KsTabsOptions filled;
    const std::pair<const char *, char32_t> entries[] = {
        {"Labels", 0xF02B}, {"Issues", 0xF071}, {"History", 0xF1DA}};
    for (const auto &[label, glyph] : entries) {
        KsTabConfig tab;
        tab.label = QString::fromLatin1(label);
        tab.icon = UIKitIcon::light(glyph);
        tab.selectedIcon = UIKitIcon::solid(glyph);
        tab.content = tabText(QStringLiteral("Content of the %1 tab").arg(tab.label),
                              UIKitTheme::ksBodySmall(), body);
        filled.tabs.push_back(tab);
    }
    filled.initialIndex = 1;
    scene.place(new KsTabs(std::move(filled)), {20, 30, 420, 110});

    scene.place(caption(QStringLiteral("KsTabs: start-aligned, no icons"), w), {470, 6, 400, 20});
    KsTabsOptions natural;
    natural.tabAlignment = KsTabAlignment::start;
    for (const char *label : {"Overview", "Members", "Settings"}) {
        KsTabConfig tab;
        tab.label = QString::fromLatin1(label);
        tab.content = tabText(QStringLiteral("Panel"), UIKitTheme::ksBodySmall(), body);
        natural.tabs.push_back(tab);
    }
    scene.place(new KsTabs(std::move(natural)), {470, 30, 400, 110});

    scene.place(caption(QStringLiteral("UIKitTabBar: pill tab bar, default and custom colours"), w),
                {20, 156, 600, 20});
    scene.place(new UIKitTabBar({.tabs = {QStringLiteral("Week"), QStringLiteral("Month"),
                                          QStringLiteral("Year")},
                                 .selectedIndex = 0}),
                {20, 176, 420, 71});
    scene.place(new UIKitTabBar({.tabs = {QStringLiteral("Earned"), QStringLiteral("Paid")},
                                 .selectedIndex = 1,
                                 .labelColor = QColor::fromRgba(0xFFA422E1),
                                 .unselectedLabelColor = QColor::fromRgba(0xFFFF5C00)}),
                {470, 176, 400, 71});

    scene.place(caption(QStringLiteral("UIKitStepNavigationItem: done, active, future"), w),
                {20, 262, 600, 20});
    const StepNavigationItemOptions steps[] = {
        {1, QStringLiteral("Upload"), QStringLiteral("Choose the files"), false, true},
        {2, QStringLiteral("Describe"), QStringLiteral("Name and tags"), true, false},
        {3, QStringLiteral("Review"), QStringLiteral("Check and submit"), false, false},
    };
    int x = 20;
    for (const StepNavigationItemOptions &step : steps) {
        scene.place(new UIKitStepNavigationItem(step), {x, 290, 260, 44});
        x += 260 + 32;
    }
    scene.place(caption(QStringLiteral("Active and done at once shows the number; long texts "
                                       "shrink"),
                        w),
                {20, 350, 600, 20});
    scene.place(
        new UIKitStepNavigationItem({4, QStringLiteral("Calibrate the sensor rig"),
                                     QStringLiteral("Extrinsics of all six cameras"), true, true}),
        {20, 378, 200, 44});
    return scene.grab();
}

QImage tabPageScene(bool dark)
{
    Scene scene(dark, QSize(900, 560));
    QWidget *w = scene.window.get();
    const QColor body = UIKitColor::getTextColor(w);
    UIKitTabPageOptions wallet;
    wallet.headerColor = QColor::fromRgba(dark ? 0xFF411854 : 0xFFD291F1);
    wallet.tabs = {QStringLiteral("Earnings"), QStringLiteral("Payouts")};
    wallet.children = {
        tabText(QStringLiteral("Earnings of this week"), UIKitTheme::ksBodyRegular(), body),
        tabText(QStringLiteral("Payouts"), UIKitTheme::ksBodyRegular(), body)};
    auto *balance = tabText(QStringLiteral("$ 1,240.50"), UIKitTheme::ksHeading2(),
                            dark ? QColor(Qt::white) : QColor::fromRgba(0xFF141821));
    balance->setAlignment(Qt::AlignCenter);
    wallet.header = balance;
    wallet.headerHeight = 80;
    scene.place(new UIKitTabPage(std::move(wallet)), {20, 20, 400, 520});

    UIKitTabPageOptions bare;
    bare.headerColor = QColor::fromRgba(0xFF1D6C89);
    bare.hideToolbar = true;
    bare.tabs = {QStringLiteral("Open"), QStringLiteral("Done"), QStringLiteral("All")};
    for (const QString &tab : bare.tabs)
        bare.children.push_back(
            tabText(tab + QStringLiteral(" tasks"), UIKitTheme::ksBodyRegular(), body));
    bare.unselectedLabelColor = QColor(Qt::white);
    auto *page = scene.place(new UIKitTabPage(std::move(bare)), {460, 20, 420, 250});
    page->setCurrentIndex(2);
    scene.clock.advance(400ms); // the new view slides in

    UIKitMobileHeaderOptions titled;
    titled.title = QStringLiteral("Learning journey");
    titled.onBack = [] {};
    titled.backgroundColor = UIKitColor::getAppCardColor(w);
    scene.place(caption(QStringLiteral("UIKitMobileHeader: back button and title"), w),
                {460, 290, 400, 20});
    scene.place(new UIKitMobileHeader(std::move(titled)), {460, 314, 420, 56});
    scene.place(caption(QStringLiteral("Transparent over content (frosted)"), w),
                {460, 386, 400, 20});
    auto *stripes = scene.place(new TabPanel(QColor::fromRgba(0xFFFF5C00)), {460, 410, 210, 80});
    stripes->lower();
    scene.place(new TabPanel(QColor::fromRgba(0xFF6FC1E0)), {670, 410, 210, 80})->lower();
    UIKitMobileHeaderOptions glass;
    glass.title = QStringLiteral("Wallet");
    glass.onBack = [] {};
    scene.place(new UIKitMobileHeader(std::move(glass)), {460, 422, 420, 56});
    return scene.grab();
}

QImage scaffoldScene(bool dark)
{
    Scene scene(dark, QSize(900, 420));
    QWidget *w = scene.window.get();
    auto *bar = new TabPanel(UIKitColor::getAppToolbarColor(w), QSize(900, 52));
    auto *menu = new TabPanel(UIKitColor::getAppCardColor(w), QSize(240, 100));
    auto *menuText = tabText(QStringLiteral("Navigation menu"), UIKitTheme::ksBodySmall(),
                             UIKitColor::getTextColor(w));
    menuText->setParent(menu);
    menuText->setGeometry(16, 16, 200, 24);
    auto *page = new QWidget;
    auto *pageText = tabText(QStringLiteral("Page body: still takes taps through the dimming"),
                             UIKitTheme::ksBodyRegular(), UIKitColor::getTextColor(w));
    pageText->setParent(page);
    pageText->setGeometry(280, 40, 560, 24);
    auto *scaffold =
        scene.place(new UIKitWebScaffold(bar, menu, page, false), QRect(QPoint(0, 0), w->size()));
    scaffold->setNavMenuExpanded(true);
    scene.clock.advance(300ms);
    return scene.grab();
}

QImage legacyDialogScene(bool dark)
{
    Scene scene(dark, QSize(900, 600));
    QWidget *w = scene.window.get();
    scene.place(tabText(QStringLiteral("Page content behind the frosted dialog"),
                        UIKitTheme::ksHeading3(), UIKitColor::getTextColor(w)),
                {20, 20, 600, 40});
    scene.place(new TabPanel(QColor::fromRgba(0xFFA422E1)), {20, 80, 300, 60});
    showMyDialog(
        [w](KsDialogRoute &route) {
            ConfirmDialogOptions options;
            options.title = QStringLiteral("End the work session?");
            options.content = tabText(QStringLiteral("Your labels are saved. You can pick up the "
                                                     "batch again from your task list."),
                                      UIKitTheme::ksBodySmall(), UIKitColor::getTextColor(w));
            options.confirmText = QStringLiteral("End session");
            options.cancelText = QStringLiteral("Keep working");
            options.confirmColor = QColor::fromRgba(0xFFD93636);
            options.backgroundColor = UIKitColor::getAppCardColor(w);
            options.width = 360;
            options.progress = 0.35;
            options.onConfirm = [&route] { route.close(); };
            options.onCancel = [&route] { route.close(); };
            return new ConfirmDialog(std::move(options));
        },
        w);
    return scene.grab();
}

QImage myDialogScene(bool dark)
{
    Scene scene(dark, QSize(700, 400));
    QWidget *w = scene.window.get();
    scene.place(new TabPanel(QColor::fromRgba(0xFF50CC3D)), {0, 0, 350, 400});
    auto *content = tabText(QStringLiteral("Paused. Take a short break; the timer waits for you."),
                            UIKitTheme::ksBodyRegular(), UIKitColor::getTextColor(w));
    // Placed straight in a view, as the work-session pause does.
    scene.place(new MyDialog(content, UIKitColor::getAppCardColor(w)), {0, 0, 700, 400});
    return scene.grab();
}

} // namespace

std::vector<NamedScene> tabScenes()
{
    return {{"tabs_steps", tabsScene},
            {"tab_page", tabPageScene},
            {"web_scaffold", scaffoldScene},
            {"confirm_dialog", legacyDialogScene},
            {"my_dialog", myDialogScene}};
}

} // namespace kestrum::ui_kit::gallery
