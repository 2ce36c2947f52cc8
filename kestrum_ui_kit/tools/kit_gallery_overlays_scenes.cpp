#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/charts/ui_kit_activity_tracker.h"
#include "kestrum_ui_kit/chips/ks_filter_chip.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/dialogs/ks_confirm_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"
#include "kestrum_ui_kit/headers/ui_web_header_tab.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/inputs/ks_text_field.h"
#include "kestrum_ui_kit/menus/ks_context_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_list.h"
#include "kestrum_ui_kit/popups/ui_kit_popup.h"
#include "kestrum_ui_kit/popups/ui_kit_web_dropdown_menu.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_label_button.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace kestrum::ui_kit::gallery {

namespace {

using namespace std::chrono_literals;

QImage popupsScene(bool dark)
{
    Scene scene(dark, QSize(640, 420));
    QWidget *w = scene.window.get();
    (new Caption(QStringLiteral("Popup menu with arrow, select-style dropdown (open), hover popup"),
                 w))
        ->move(20, 6);
    auto *menuController = new PopupMenuController(w);
    ToolbarButtonOptions anchorOptions;
    anchorOptions.color = defaultButtonBaseColor(w, ButtonStatus::idle);
    anchorOptions.hoverColor = defaultButtonBaseColor(w, ButtonStatus::hover);
    anchorOptions.tapColor = defaultButtonBaseColor(w, ButtonStatus::tap);
    anchorOptions.width = 120;
    anchorOptions.label = QStringLiteral("Actions");
    anchorOptions.labelStyle = UIKitTheme::ksLabelLarge();
    anchorOptions.contentColor = defaultButtonTextColor(w, ButtonStatus::idle);
    anchorOptions.onPressed = [] {};
    auto *anchor = new UIKitWebBaseToolbarButton(anchorOptions);
    PopupMenuOptions menuOptions;
    menuOptions.menuBuilder = [menuController](QWidget *parent) {
        std::vector<UIKitDropdownMenuButtonItem> entries;
        entries.push_back(
            {.label = QStringLiteral("Rename"), .icon = UIKitIcon::solid(kit_icons::kCheck)});
        entries.push_back({.label = QStringLiteral("Duplicate"), .selected = true});
        entries.push_back(
            {.label = QStringLiteral("Delete"), .labelColor = QColor::fromRgba(0xFFD93636)});
        return new UIKitDropdownMenuList(std::move(entries), menuController, 180, parent);
    };
    auto *menu = new PopupMenu(anchor, menuController, menuOptions, w);
    menu->move(40, 40);
    menu->show();
    menuController->showMenu();

    UIKitWebDropdownMenuOptions dropdownOptions;
    dropdownOptions.items = {
        {1, QStringLiteral("Lidar")}, {2, QStringLiteral("Camera")}, {3, QStringLiteral("Radar")}};
    dropdownOptions.initialValue = QVariant(2);
    auto *dropdown = new UIKitWebDropdownMenu(dropdownOptions, w);
    dropdown->move(320, 40);
    dropdown->show();
    dropdown->controller()->showMenu();

    auto *hoverTarget = new UIKitButton({.text = QStringLiteral("Hover me"),
                                         .style = UIKitButtonStyle::secondary,
                                         .onPressed = [] {}},
                                        w);
    hoverTarget->move(80, 330);
    hoverTarget->show();
    new UIKitPopup(hoverTarget, [](QWidget *parent) {
        auto *card =
            new UIKitButton({.text = QStringLiteral("Preview card"), .onPressed = [] {}}, parent);
        card->setObjectName(QStringLiteral("hv-gallery-hover-card"));
        return card;
    });
    hover(hoverTarget);
    return scene.grab();
}

QImage dialogScene(bool dark)
{
    Scene scene(dark, QSize(800, 500));
    QWidget *w = scene.window.get();
    (new Caption(QStringLiteral("Page content behind the barrier"), w))->move(20, 6);
    auto *behind = new UIKitButton({.text = QStringLiteral("Behind"), .onPressed = [] {}}, w);
    behind->move(20, 40);
    behind->show();
    showKsDialog(
        [](KsDialogRoute &route) {
            return new KsConfirmDialog(
                route, {.title = QStringLiteral("Delete sequence?"),
                        .message = QStringLiteral("The sequence and its labels are removed."),
                        .confirmText = QStringLiteral("Delete"),
                        .allowComment = true,
                        .destructive = true});
        },
        w, KsDialogSize::sm);
    scene.clock.advance(350ms);
    return scene.grab();
}

QImage snackbarsScene(bool dark)
{
    const KsFeedbackVariant variants[] = {KsFeedbackVariant::error, KsFeedbackVariant::warning,
                                          KsFeedbackVariant::success, KsFeedbackVariant::info};
    QImage composite(QSize(600, 4 * 90), QImage::Format_ARGB32);
    QPainter painter(&composite);
    int row = 0;
    for (const KsFeedbackVariant variant : variants) {
        Scene scene(dark, QSize(600, 90));
        UIKitSnackbarHost::install(scene.window.get());
        KsSnackbarOptions options;
        if (variant == KsFeedbackVariant::warning)
            options.actionLabel = QStringLiteral("Undo");
        showKsSnackbar(scene.window.get(),
                       QStringLiteral("Message of kind %1").arg(toString(variant)), variant,
                       options);
        painter.drawImage(0, 90 * row++, scene.grab());
    }
    return composite;
}

} // namespace

std::vector<NamedScene> overlayScenes()
{
    return {{"popups", popupsScene}, {"dialog", dialogScene}, {"snackbars", snackbarsScene}};
}

} // namespace kestrum::ui_kit::gallery
