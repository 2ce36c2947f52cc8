#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/animation/ui_kit_animated_banner_text.h"
#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/banners/ks_banner.h"
#include "kestrum_ui_kit/buttons/ui_kit_action_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_app_bar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_multi_select_buttons.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_toggle_buttons.h"
#include "kestrum_ui_kit/charts/multi_values_bar.h"
#include "kestrum_ui_kit/charts/ui_kit_activity_tracker.h"
#include "kestrum_ui_kit/charts/ui_kit_web_categories_percents_line.h"
#include "kestrum_ui_kit/chips/ks_filter_chip.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/chips/ui_kit_chip_annotation.h"
#include "kestrum_ui_kit/chips/ui_kit_status_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ui_kit_plain_modal_box.h"
#include "kestrum_ui_kit/forms/ui_kit_web_controlled_text_form_field.h"
#include "kestrum_ui_kit/forms/ui_kit_web_form_field_frame.h"
#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/inputs/ks_text_field.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/inputs/search_text_field.h"
#include "kestrum_ui_kit/inputs/ui_kit_checkbox.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_radio_option_field.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_slider.h"
#include "kestrum_ui_kit/markdown/ui_kit_markdown_view.h"
#include "kestrum_ui_kit/menus/ks_context_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/menus/ui_kit_menu_item_view.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_list.h"
#include "kestrum_ui_kit/popups/ui_kit_web_dropdown_menu.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_label_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

namespace kestrum::ui_kit::gallery {

namespace {

using namespace std::chrono_literals;

// Chips, toggle options, the segmented toggle, text links, app-bar badges and avatars.
QImage choicesScene(bool dark)
{
    Scene scene(dark, QSize(820, 560));
    QWidget *w = scene.window.get();
    auto place = [](QWidget *widget, int x, int y) {
        widget->move(x, y);
        widget->resize(widget->sizeHint());
        widget->show();
        return widget;
    };
    new Caption(QStringLiteral("Chips"), w);
    int x = 10;
    UIKitChipOptions chip;
    chip.text = QStringLiteral("Plain");
    x += place(new UIKitChip(chip, w), x, 26)->width() + 8;
    chip.text = QStringLiteral("Coloured");
    chip.color = QColor::fromRgba(0xFFA422E1);
    chip.icon = UIKitIcon::solid(0xF02B);
    x += place(new UIKitChip(chip, w), x, 26)->width() + 8;
    chip.text = QStringLiteral("Outlined");
    chip.outlined = true;
    chip.showBorder = true;
    x += place(new UIKitChip(chip, w), x, 26)->width() + 8;
    x += place(new UIKitChipAnnotation({.text = QStringLiteral("car"), .color = QColor(Qt::yellow)},
                                       w),
               x, 26)
             ->width() +
         8;
    x += place(new KsFilterChip(QStringLiteral("Selected"), true, {}, w), x, 26)->width() + 8;
    x += place(new KsFilterChip(QStringLiteral("Filter"), false, {}, w), x, 26)->width() + 8;
    place(new UIKitStatusChip(UIKitStatusChipType::active, std::nullopt, std::nullopt, w), x, 26);
    place(new UIKitStatusChip(UIKitStatusChipType::error, std::nullopt, std::nullopt, w), x + 90,
          26);

    (new Caption(QStringLiteral("Toggle options"), w))->move(0, 70);
    static std::vector<bool> selected{false, true, false};
    auto *group = new UIKitMultiSelectButtons(
        {QStringLiteral("Lidar"), QStringLiteral("Camera"), QStringLiteral("Radar")}, selected, {},
        false, w);
    group->move(10, 96);
    group->adjustSize();
    group->show();

    (new Caption(QStringLiteral("Segmented toggle, text links, badges, avatars"), w))
        ->move(540, 70);
    UIKitWebToggleButtonsOptions toggle;
    for (char32_t glyph : {U'\uF00A', U'\uF03A', U'\uF0DB'})
        toggle.items.push_back({UIKitIcon::light(glyph), UIKitIcon::solid(glyph), QString()});
    toggle.selectedIndex = 1;
    place(new UIKitWebToggleButtons(toggle, w), 540, 96);
    UIKitWebTextButtonOptions link;
    link.text = QStringLiteral("View all invoices");
    link.style = UIKitTheme::ksBodySmall();
    link.icon = UIKitIcon::light(0xF15C);
    link.onPressed = [] {};
    place(new UIKitWebTextButton(link, w), 540, 146);
    place(new UIKitAppBarButton(
              {.icon = UIKitIcon::light(0xF00D), .iconColor = UIKitColor::getTextColor(w)}, nullptr,
              w),
          540, 180);
    place(new UIKitAppBarButton({.icon = UIKitIcon::light(0xF013),
                                 .iconColor = UIKitColor::getTextColor(w),
                                 .showBorder = true},
                                nullptr, w),
          590, 180);
    place(new UIKitAvatar({.username = QStringLiteral("ada")}, w), 540, 240);
    place(new UIKitAvatar({.username = QStringLiteral("grace"), .borderRadius = 8}, w), 590, 240);
    place(new UIKitAvatar({.username = QString()}, w), 640, 240);
    return scene.grab();
}

// Text fields in their states and sizes, form frame, search, check box, radio, switch, slider.
QImage inputsScene(bool dark)
{
    Scene scene(dark, QSize(820, 560));
    QWidget *w = scene.window.get();
    new Caption(QStringLiteral("Text fields: enabled, focused, error, disabled, read-only"), w);
    const char *names[] = {"Enabled", "Focused", "Error", "Disabled", "Read-only"};
    for (int i = 0; i < 5; ++i) {
        KsTextFieldOptions options;
        options.label = QString::fromLatin1(names[i]);
        options.initialValue = QStringLiteral("value");
        options.helperText = QStringLiteral("Helper text");
        if (i == 2)
            options.errorText = QStringLiteral("Invalid email format");
        options.enabled = i != 3;
        options.readOnly = i == 4;
        auto *field = new KsTextField(options, w);
        field->setGeometry(10 + i * 160, 26, 150, 100);
        field->show();
        if (i == 1)
            field->input()->setFocus();
    }
    (new Caption(QStringLiteral("Sizes lg, md, sm, xs"), w))->move(0, 130);
    const KsTextFieldSize sizes[] = {KsTextFieldSize::lg, KsTextFieldSize::md, KsTextFieldSize::sm,
                                     KsTextFieldSize::xs};
    for (int i = 0; i < 4; ++i) {
        KsTextFieldOptions options;
        options.hintText = QStringLiteral("Hint");
        options.size = sizes[i];
        auto *field = new KsTextField(options, w);
        field->setGeometry(10 + i * 200, 156, 190, 50);
        field->show();
    }
    ControlledTextFormFieldOptions controlled;
    controlled.hintText = QStringLiteral("Bucket name");
    auto *frame = new UIKitWebFormFieldFrame(
        QStringLiteral("Bucket"), new UIKitWebControlledTextFromField(controlled),
        QStringLiteral("Where the files are kept"), nullptr, w);
    frame->setGeometry(10, 220, 380, 120);
    frame->show();
    auto *search = new SearchTextField({.initialText = QStringLiteral("lidar"), .height = 40}, w);
    search->setGeometry(420, 230, 300, 40);
    search->show();
    auto *check = new UIKitCheckbox({.value = true}, w);
    check->move(10, 360);
    check->show();
    auto *unchecked = new UIKitCheckbox({.value = false}, w);
    unchecked->move(40, 360);
    unchecked->show();
    auto *radio = new UIKitWebRadioOptionField(
        {}, true, UIKitIcon::light(0xF023), QStringLiteral("Private"),
        QStringLiteral("Only members see it"), QColor::fromRgba(0xFFA422E1), w);
    radio->move(80, 356);
    radio->resize(radio->sizeHint());
    radio->show();
    (new KsToggle(true, {}, KsToggleSize::md, w))->move(300, 360);
    (new KsToggle(false, {}, KsToggleSize::md, w))->move(350, 360);
    auto *slider = new UIKitWebSlider(400, {}, 125, 1000, 150, w);
    slider->move(420, 356);
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    return scene.grab();
}

// Toolbar variants, an open dropdown panel with every entry type and a submenu, form dropdowns
// and menu rows.
QImage menusScene(bool dark)
{
    Scene scene(dark, QSize(820, 560));
    QWidget *w = scene.window.get();
    new Caption(QStringLiteral("Toolbar buttons"), w);
    auto *icon = new UIKitWebToolbarIconButton(
        {.icon = UIKitIcon::light(0xF00E), .onPressed = [] {}, .showChevron = true}, w);
    icon->move(10, 26);
    auto *disabled = new UIKitWebToolbarIconButton({.icon = UIKitIcon::light(0xF1F8)}, w);
    disabled->move(64, 26);
    auto *toggle = new UIKitWebToolbarIconToggleButton({.icon = UIKitIcon::light(0xF06E),
                                                        .selectedIcon = UIKitIcon::solid(0xF06E),
                                                        .onPressed = [] {},
                                                        .isSelected = true},
                                                       w);
    toggle->move(118, 26);
    auto *label = new UIKitWebToolbarIconLabelButton({.icon = UIKitIcon::light(0xF56E),
                                                      .label = QStringLiteral("Export"),
                                                      .onPressed = [] {},
                                                      .width = 140,
                                                      .showChevron = true},
                                                     w);
    label->move(172, 26);
    auto *help = new UIKitWebDropdownIconButton(
        {.items = {UIKitDropdownMenuButtonItem{.label = QStringLiteral("Docs")}},
         .icon = UIKitIcon::light(0x3F),
         .tooltip = QStringLiteral("Docs, support, sales, and\nkeyboard shortcuts"),
         .showChevron = true},
        w);
    help->move(318, 26);

    (new Caption(QStringLiteral("Dropdown panel and submenu"), w))->move(0, 90);
    static PopupMenuController controller;
    std::vector<UIKitDropdownMenuEntry> sub{
        UIKitDropdownMenuButtonItem{.label = QStringLiteral("Lidar"), .onTap = [] {}},
        UIKitDropdownMenuButtonItem{.label = QStringLiteral("Camera"), .onTap = [] {}}};
    auto *panel = new UIKitDropdownMenuBody(
        {UIKitDropdownMenuTitleItem{.text = QStringLiteral("Item")},
         UIKitDropdownMenuButtonItem{.label = QStringLiteral("Rename"),
                                     .onTap = [] {},
                                     .icon = UIKitIcon::light(0xF044),
                                     .selected = true},
         UIKitDropdownMenuButtonItem{.label = QStringLiteral("Disabled"),
                                     .icon = UIKitIcon::light(0xF1F8)},
         UIKitDropdownMenuDividerItem{},
         UIKitDropdownCheckBoxItem{.label = QStringLiteral("Show labels"), .selected = true},
         UIKitDropdownMenuSubmenuItem{.label = QStringLiteral("Sensors"), .items = sub},
         UIKitDropdownMenuTitleItemWithAction{{.text = QStringLiteral("Filters")}, [] {}}},
        220, std::nullopt, false, &controller, w);
    panel->move(10, 116);
    panel->show();
    QApplication::processEvents();
    panel->hoverRow(5);

    (new Caption(QStringLiteral("Form dropdowns and menu rows"), w))->move(480, 90);
    KsDropdownOptions compact;
    compact.items = {{1, QStringLiteral("English")}, {2, QStringLiteral("Deutsch")}};
    compact.value = 1;
    auto *lang = new KsDropdown(compact, w);
    lang->setGeometry(480, 116, 220, 48);
    compact.value.reset();
    compact.hint = QStringLiteral("Choose a language");
    compact.errorText = QStringLiteral("Required");
    auto *missing = new KsDropdown(compact, w);
    missing->setGeometry(480, 176, 220, 70);
    KsDropdownOptions labelled = compact;
    labelled.showLabel = true;
    labelled.errorText.reset();
    labelled.label = QStringLiteral("Language");
    labelled.value = 2;
    auto *withLabel = new KsDropdown(labelled, w);
    withLabel->setGeometry(480, 256, 220, 80);
    auto *row = new UIKitMenuItemView({UIKitIcon::light(0xF065)}, QStringLiteral("Fullscreen"),
                                      QStringLiteral("F11"), w);
    row->setGeometry(480, 350, 260, 30);
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    panel->raise();
    return scene.grab();
}

} // namespace

std::vector<NamedScene> inputScenes()
{
    return {{"choices", choicesScene}, {"inputs", inputsScene}, {"menus", menusScene}};
}

} // namespace kestrum::ui_kit::gallery
