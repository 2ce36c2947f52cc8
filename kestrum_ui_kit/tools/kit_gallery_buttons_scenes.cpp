#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_action_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/charts/ui_kit_activity_tracker.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/dialogs/ks_confirm_dialog.h"
#include "kestrum_ui_kit/headers/ui_web_header_action_button.h"
#include "kestrum_ui_kit/headers/ui_web_header_tab.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/ui_kit_web_dropdown_menu.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_label_button.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit::gallery {

namespace {

using namespace std::chrono_literals;

QImage buttonsScene(bool dark)
{
    Scene scene(dark, QSize(820, 560));
    QWidget *w = scene.window.get();
    const UIKitButtonStyle styles[] = {UIKitButtonStyle::primary, UIKitButtonStyle::secondary,
                                       UIKitButtonStyle::ghost, UIKitButtonStyle::danger};
    const UIKitButtonSize sizes[] = {UIKitButtonSize::lg, UIKitButtonSize::md, UIKitButtonSize::sm,
                                     UIKitButtonSize::xs};
    (new Caption(QStringLiteral("UIKitButton: styles x sizes, then disabled"), w))->move(20, 6);
    int y = 30;
    for (const UIKitButtonSize size : sizes) {
        int x = 20;
        for (const UIKitButtonStyle style : styles) {
            auto *button =
                new UIKitButton({.text = QStringLiteral("Continue"),
                                 .style = style,
                                 .size = size,
                                 .trailingIcon = UIKitIcon::solid(kit_icons::kChevronDown),
                                 .onPressed = [] {}},
                                w);
            button->setObjectName(
                QStringLiteral("hv-gallery-button-%1-%2").arg(toString(style), toString(size)));
            button->move(x, y);
            button->show();
            x += 190;
        }
        y += int(UIKitButton::metrics(size).height) + 12;
    }
    int x = 20;
    for (const UIKitButtonStyle style : styles) {
        auto *button = new UIKitButton({.text = QStringLiteral("Disabled"), .style = style}, w);
        button->move(x, y);
        button->show();
        x += 190;
    }
    y += 56;
    auto *iconOnly = new UIKitButton({.style = UIKitButtonStyle::secondary,
                                      .icon = UIKitIcon::solid(kit_icons::kCheck),
                                      .onPressed = [] {}},
                                     w);
    iconOnly->move(20, y);
    iconOnly->show();
    (new Caption(QStringLiteral("Typed buttons one to five"), w))->move(20, y + 50);
    y += 76;
    const std::function<UIKitPushButton *(const UIKitTypedButtonOptions &, QWidget *)> makers[] = {
        makeButtonTypeOne, makeButtonTypeTwo, makeButtonTypeThree, makeButtonTypeFour,
        makeButtonTypeFive};
    x = 20;
    int index = 1;
    for (const auto &make : makers) {
        UIKitPushButton *button = make({.onPressed = [] {},
                                        .text = QStringLiteral("Type %1").arg(index++),
                                        .width = 140.0,
                                        .height = 48.0,
                                        .color = QColor::fromRgba(0xFF50CC3D),
                                        .textColor = QColor::fromRgba(0xFFA422E1),
                                        .progress = 0.4},
                                       w);
        button->move(x, y);
        button->show();
        x += 156;
    }
    return scene.grab();
}

QImage toolbarScene(bool dark)
{
    Scene scene(dark, QSize(520, 200));
    QWidget *w = scene.window.get();
    (new Caption(
         QStringLiteral(
             "Toolbar buttons: rest, focused, pressed, hovered with tooltip; action buttons"),
         w))
        ->move(20, 6);
    const auto options = [w](const QString &label) {
        ToolbarButtonOptions o;
        o.color = defaultButtonBaseColor(w, ButtonStatus::idle);
        o.hoverColor = defaultButtonBaseColor(w, ButtonStatus::hover);
        o.tapColor = defaultButtonBaseColor(w, ButtonStatus::tap);
        o.width = 96;
        o.height = 32;
        o.icon = UIKitIcon::solid(kit_icons::kCheck);
        o.label = label;
        o.labelStyle = UIKitTheme::ksLabelLarge();
        o.contentColor = defaultButtonTextColor(w, ButtonStatus::idle);
        o.onPressed = [] {};
        o.tooltip = QStringLiteral("Apply the change");
        return o;
    };
    UIKitWebBaseToolbarButton *buttons[4];
    const QString labels[] = {QStringLiteral("Rest"), QStringLiteral("Focus"),
                              QStringLiteral("Press"), QStringLiteral("Hover")};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new UIKitWebBaseToolbarButton(options(labels[i]), w);
        buttons[i]->move(20 + i * 110, 34);
        buttons[i]->show();
    }
    buttons[1]->setFocus(Qt::TabFocusReason);
    QMouseEvent pressEvent(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                           QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(buttons[2], &pressEvent);
    hover(buttons[3]);
    auto *isolate = new UIKitIsolateButton([] {}, w);
    isolate->move(20, 140);
    auto *visible = new UIKitVisibilityButton(
        true, [] {}, w);
    visible->move(56, 140);
    auto *hidden = new UIKitVisibilityButton(
        false, [] {}, w);
    hidden->move(92, 140);
    auto *disabled = new UIKitVisibilityButton(true, nullptr, w);
    disabled->move(128, 140);
    for (QWidget *button : {static_cast<QWidget *>(isolate), static_cast<QWidget *>(visible),
                            static_cast<QWidget *>(hidden), static_cast<QWidget *>(disabled)})
        button->show();
    scene.clock.advance(400ms);
    return scene.grab();
}

} // namespace

std::vector<NamedScene> buttonScenes()
{
    return {{"buttons", buttonsScene}, {"toolbar", toolbarScene}};
}

} // namespace kestrum::ui_kit::gallery
