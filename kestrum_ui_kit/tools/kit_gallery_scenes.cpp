#include "kit_gallery_scenes.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/animation/ui_kit_animated_banner_text.h"
#include "kestrum_ui_kit/animation/ui_kit_entrance_animator.h"
#include "kestrum_ui_kit/animation/ui_kit_shimmer.h"
#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/banners/ks_banner.h"
#include "kestrum_ui_kit/banners/ui_kit_border_banner.h"
#include "kestrum_ui_kit/blocks/ui_kit_web_project_block.h"
#include "kestrum_ui_kit/charts/multi_values_bar.h"
#include "kestrum_ui_kit/charts/ui_kit_activity_tracker.h"
#include "kestrum_ui_kit/charts/ui_kit_web_categories_percents_line.h"
#include "kestrum_ui_kit/headers/ui_kit_wave_header.h"
#include "kestrum_ui_kit/headers/ui_web_header_action_button.h"
#include "kestrum_ui_kit/headers/ui_web_header_tab.h"
#include "kestrum_ui_kit/controls/buttoned_range_slider.h"
#include "kestrum_ui_kit/controls/ui_kit_joystick_controller.h"
#include "kestrum_ui_kit/dialogs/ks_alert_dialog.h"
#include "kestrum_ui_kit/dialogs/ui_kit_bottom_sheet.h"
#include "kestrum_ui_kit/dialogs/ui_kit_plain_modal_box.h"
#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_dropdown_button_form_field.h"
#include "kestrum_ui_kit/markdown/ui_kit_markdown_view.h"
#include "kestrum_ui_kit/sign_in/login_split_screen.h"
#include "kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_mark_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_action_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_app_bar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_multi_select_buttons.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_toggle_buttons.h"
#include "kestrum_ui_kit/chips/ks_filter_chip.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/chips/ui_kit_chip_annotation.h"
#include "kestrum_ui_kit/chips/ui_kit_status_chip.h"
#include "kestrum_ui_kit/forms/ui_kit_web_controlled_text_form_field.h"
#include "kestrum_ui_kit/forms/ui_kit_web_form_field_frame.h"
#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/inputs/ks_text_field.h"
#include "kestrum_ui_kit/menus/ks_context_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/menus/ui_kit_menu_item_view.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_label_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/inputs/search_text_field.h"
#include "kestrum_ui_kit/inputs/ui_kit_checkbox.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_radio_option_field.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_slider.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/colors/neon_color.h"
#include "kestrum_ui_kit/colors/status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ks_confirm_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_list.h"
#include "kestrum_ui_kit/popups/ui_kit_popup.h"
#include "kestrum_ui_kit/popups/ui_kit_web_dropdown_menu.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include "kestrum_core/time/clock.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>

namespace kestrum::ui_kit::gallery {

namespace {
using namespace std::chrono_literals;

void hover(QWidget *widget)
{
    const QPointF local = QRectF(widget->rect()).center();
    QEnterEvent event(local, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

// A filled rounded rectangle (placeholder shapes, cards).
class Swatch final : public QWidget
{
public:
    Swatch(QSize size, QColor color, double radius) : m_color(color), m_radius(radius)
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        if (m_radius == 0) {
            painter.setBrush(QColor::fromRgba(0xFF6FC1E0));
            for (int x = 0; x < width(); x += 16)
                painter.drawRect(QRect(x, 0, 8, height()));
        }
    }

private:
    QColor m_color;
    double m_radius;
};

// Text painted by a plain widget (section captions).
class Caption final : public QWidget
{
public:
    Caption(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
    {
        resize(760, 20);
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(UIKitTheme::ksLabelMedium().font);
        painter.setPen(UIKitColor::getTextColorL600D400(this));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
};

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

QImage motionScene(bool dark)
{
    Scene scene(dark, QSize(640, 300));
    QWidget *w = scene.window.get();
    (new Caption(
         QStringLiteral(
             "Shimmer placeholders, zoom (pressed), fade-in (half way), banner text, glass"),
         w))
        ->move(20, 6);
    auto *shimmer = new UIKitShimmerController(w);
    shimmer->setGeometry(20, 30, 600, 90);
    shimmer->show();
    const QColor placeholder = UIKitColor::getAppCardColor(w);
    for (int i = 0; i < 3; ++i) {
        auto *loading =
            new UIKitShimmerLoading(new Swatch(QSize(180, 80), placeholder, 8), true, shimmer);
        loading->setGeometry(i * 200, 5, 180, 80);
        loading->show();
    }
    auto *zoom = new UIKitZoomAnimator(
        new Swatch(QSize(120, 60), QColor::fromRgba(0xFFA422E1), 4), [] {}, QStringLiteral("Open"),
        w);
    zoom->setGeometry(20, 140, 120, 60);
    zoom->show();
    QMouseEvent pressEvent(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                           QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zoom->child(), &pressEvent);
    UIKitEntranceAnimator *fade = makeWebFadeAnimator(
        new Swatch(QSize(120, 60), QColor::fromRgba(0xFF50CC3D), 4), {}, false, false, w);
    fade->setGeometry(170, 140, 120, 60);
    fade->show();
    auto *banner = new UIKitAnimatedBannerText(
        QStringLiteral("Scheduled maintenance tonight: uploads pause between 22:00 and 23:00 UTC"),
        UIKitTheme::ksBodySmall().withColor(UIKitColor::getTextColor(w)), 200ms, w);
    banner->setGeometry(320, 160, 280, 24);
    banner->show();
    auto *stripes = new Swatch(QSize(280, 60), QColor::fromRgba(0xFFFF5C00), 0);
    stripes->setParent(w);
    stripes->setGeometry(20, 220, 280, 60);
    stripes->show();
    auto *glass = new UIKitButton(
        {.text = QStringLiteral("Glass"), .style = UIKitButtonStyle::secondary, .onPressed = [] {}},
        w);
    glass->move(100, 230);
    glass->show();
    scene.clock.advance(350ms);
    return scene.grab();
}

QImage colorsScene(bool dark)
{
    Scene scene(dark, QSize(760, 420));
    QWidget *w = scene.window.get();
    class Swatches final : public QWidget
    {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            const std::function<QColor(const QWidget *)> roles[] = {
                UIKitColor::getTextColor,
                UIKitColor::getTextColorL600D400,
                UIKitColor::getAppCanvasColor,
                UIKitColor::getAppCardColor,
                UIKitColor::getAppToolbarColor,
                UIKitColor::getWebBorderColor,
                UIKitColor::getBackground1,
                UIKitColor::getBackground3,
                UIKitColor::getBorder1,
                UIKitColor::getBorder2,
                UIKitColor::getForeground1,
                UIKitColor::getForeground3,
                UIKitColor::getPrimary1,
                UIKitColor::getPrimary2,
                UIKitColor::getSuccess1,
                UIKitColor::getSuccess2,
                UIKitColor::getWarning1,
                UIKitColor::getWarning2,
                UIKitColor::getDanger1,
                UIKitColor::getBlue1,
                UIKitColor::getBlue2,
                UIKitColor::getAccent2,
                UIKitColor::getLightGridPaintColor,
                UIKitColor::getSolidGridPaintColor};
            int i = 0;
            for (const auto &role : roles) {
                p.fillRect(QRect(10 + (i % 12) * 60, 10 + (i / 12) * 50, 50, 40), role(this));
                p.setPen(UIKitColor::getBorder1(this));
                p.drawRect(QRect(10 + (i % 12) * 60, 10 + (i / 12) * 50, 49, 39));
                ++i;
            }
            for (int s = 0; s <= int(UIKitStatus::none); ++s)
                p.fillRect(QRect(10 + s * 50, 120, 40, 24),
                           colorFromUIKitStatus(this, UIKitStatus(s)));
            for (int n = 0; n < kNeonColorCount; ++n)
                p.fillRect(QRect(10 + (n % 37) * 19, 160 + (n / 37) * 19, 17, 17),
                           QColor::fromRgba(kNeonColors[n].color));
            int y = 230;
            const std::pair<const char *, const TextStyle *> styles[] = {
                {"ksHeading3 24/300", &UIKitTheme::ksHeading3()},
                {"ksBodySmall 14/300", &UIKitTheme::ksBodySmall()},
                {"titleMd 16/500", &UIKitTheme::titleMd()},
                {"ksCode 14/300 Roboto Mono", &UIKitTheme::ksCode()}};
            for (const auto &[label, style] : styles) {
                p.setFont(style->font);
                p.setPen(UIKitColor::getTextColor(this));
                p.drawText(QPoint(10, y), QString::fromLatin1(label));
                y += 40;
            }
            UIKitIcon::solid(kit_icons::kEye)
                .paint(p, QRectF(400, 220, 30, 30), 24, UIKitColor::getTextColor(this));
            UIKitIcon::light(kit_icons::kEye)
                .paint(p, QRectF(440, 220, 30, 30), 24, UIKitColor::getTextColor(this));
        }
    };
    auto *swatches = new Swatches(w);
    swatches->setObjectName(QStringLiteral("hv-gallery-swatches"));
    swatches->setGeometry(w->rect());
    swatches->show();
    return scene.grab();
}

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

QImage bannersScene(bool dark)
{
    Scene scene(dark, QSize(800, 560));
    QWidget *w = scene.window.get();
    int y = 8;
    for (const auto variant : {KsFeedbackVariant::error, KsFeedbackVariant::warning,
                               KsFeedbackVariant::success, KsFeedbackVariant::info}) {
        KsBannerOptions options{QStringLiteral("Scheduled maintenance on Sunday"), variant,
                                variant != KsFeedbackVariant::success, std::nullopt};
        if (variant == KsFeedbackVariant::error || variant == KsFeedbackVariant::info)
            options.action = KsBannerAction{QStringLiteral("Details"), [] {}};
        auto *banner = new KsBanner(options, w);
        banner->setGeometry(0, y, 800, banner->heightForWidth(800));
        y += banner->height() + 8;
    }
    auto *mark = new UIKitWebToolbarMarkButton([] {}, w);
    mark->move(16, y + 4);
    auto *field = new UIKitWebDropdownButtonFormField(
        {.value = 1,
         .items = {{QStringLiteral("Owned"), 1}, {QStringLiteral("Shared"), 2}},
         .onChanged = [](const QVariant &) {},
         .errorText = QStringLiteral("Choose who can see it")},
        w);
    field->setGeometry(90, y + 4, 220, 60);
    auto *alert = new KsAlertDialog({QStringLiteral("Upload failed"),
                                     QStringLiteral("Three files could not be read."),
                                     {},
                                     {},
                                     KsFeedbackVariant::warning},
                                    w);
    alert->setGeometry(340, y, 440, 130);
    auto *markdown = new UIKitMarkdownView(
        QStringLiteral("### Markdown\n\nBody text with **strong**, `code` and a "
                       "[link](https://example.test).\n\n- one\n- two\n\n###### purple h6"),
        w);
    markdown->setGeometry(16, y + 140, 760, 200);
    auto *pageUnder = new QWidget;
    auto *border = new UIKitBorderBanner(
        pageUnder, {QColor::fromRgba(0xFFA422E1), 16, QStringLiteral("staff session")}, w);
    border->setGeometry(0, 560 - 56, 780, 40);
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    return scene.grab();
}

QImage chartsScene(bool dark)
{
    Scene scene(dark, QSize(800, 420));
    QWidget *w = scene.window.get();
    scene.clock.setWallClock(QDateTime(QDate(2025, 6, 18), QTime(12, 0)));
    std::vector<Activity> activities;
    for (int day = 0; day < 160; day += 3)
        activities.push_back(
            {QDateTime(QDate(2025, 1, 1).addDays(day), QTime(9, 0)), (day * 7) % 60});
    auto *tracker =
        new UIKitActivityTracker({activities, QColor::fromRgba(0xFFA422E1), false, 2025}, w);
    tracker->setGeometry(16, 10, 768, tracker->heightForWidth(768));
    (new Caption(QStringLiteral("Seek bar (hovered), joystick, stepped range"), w))->move(16, 190);
    auto *seek = new UIKitVideoTimelineSlider(
        {.value = 0.35, .duration = std::chrono::milliseconds(754'000)}, w);
    seek->setGeometry(16, 260, 400, 32);
    auto *joystick = new UIKitJoystickController(
        {.size = 100,
         .backgroundColor = UIKitColor::withOpacity(UIKitColor::getAppCardColor(w), 0.5),
         .knobColor = UIKitColor::withOpacity(UIKitColor::getTextColor(w), 0.5)},
        w);
    joystick->move(460, 220);
    auto *range = new ButtonedRangeSlider({120, [](double) {}, 50, 300, 10}, w);
    range->setGeometry(580, 250, 200, 40);
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    hover(seek);
    scene.clock.advance(150ms);
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 16), QPointF(250, 16),
                     seek->mapToGlobal(QPointF(250, 16)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(seek, &move);
    joystick->updatePosition(QPointF(65, 40));
    return scene.grab();
}

QImage blocksScene(bool dark)
{
    Scene scene(dark, QSize(1600, 620));
    QWidget *w = scene.window.get();
    auto count = [w](const QString &text) {
        auto *label = new QLabel(text, w);
        label->setFont(UIKitTheme::ksLabelSmall().font);
        return label;
    };
    auto *source = new UIKitWebProjectBlock(
        {.type = UIKitWebProjectBlockType::input,
         .title = QStringLiteral("Street scenes, spring"),
         .menuItems = {UIKitDropdownMenuButtonItem{.label = QStringLiteral("Edit")}},
         .showAddStation = true,
         .isSelected = true,
         .inputCount = count(QStringLiteral("1,204 items")),
         .primaryHash = QStringLiteral("9f2c1ab7e0"),
         .secondaryHash = QStringLiteral("77e01c")},
        w);
    source->move(10, 40);
    auto *failed = new UIKitWebProjectBlock({.type = UIKitWebProjectBlockType::station,
                                             .title = QStringLiteral("Label cars"),
                                             .status = UIKitStatus::error,
                                             .inputCount = count(QStringLiteral("88 inputs"))},
                                            w);
    failed->move(800, 40);
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    return scene.grab();
}

QImage signInScene(bool dark)
{
    Scene scene(dark, QSize(1280, 720));
    QWidget *w = scene.window.get();
    auto *form = new QWidget;
    form->setFixedHeight(260);
    auto *fieldA = new KsTextField({.label = QStringLiteral("Email")}, form);
    fieldA->setGeometry(0, 0, 400, 80);
    auto *login = new UIKitButton({.text = QStringLiteral("Continue"), .onPressed = [] {}}, form);
    login->move(0, 120);
    auto *screen =
        new LoginSplitScreen({.loginType = LoginType::customer,
                              .content = form,
                              .switchLabel = QStringLiteral("Coworker Portal"),
                              .switchCaption = QStringLiteral("Are you a labeling coworker?"),
                              .heroTitle = QStringLiteral("Halvane\nfor AI Alignment"),
                              .heroTitleHighlight = QStringLiteral("for AI Alignment"),
                              .heroSubtitle = QStringLiteral("Your command center for "
                                                             "responsible AI development."),
                              .footerText = QStringLiteral("Responsible AI since 2020")},
                             w);
    screen->setGeometry(w->rect());
    screen->show();
    return scene.grab();
}

QImage headersScene(bool dark)
{
    Scene scene(dark, QSize(800, 420));
    QWidget *w = scene.window.get();
    auto *title = new QLabel(QStringLiteral("Batch 7f3a21c9 - 42 tasks"));
    title->setFont(UIKitTheme::ksHeading4().font);
    auto *wave = new UIKitWaveHeader(title, QStringLiteral("7f3a21c9-batch"), w);
    wave->setGeometry(16, 10, 768, 130);
    int x = 16;
    for (int i = 0; i < 3; ++i) {
        auto *tab = new UIWebHeaderTab(
            {.label = i == 0 ? QStringLiteral("Items")
                             : (i == 1 ? QStringLiteral("Sequences") : QStringLiteral("Issues")),
             .width = 170,
             .onTap = [] {},
             .isSelected = i == 0,
             .selectedIcon = UIKitIcon::solid(0xF03E),
             .icon = UIKitIcon::light(0xF03E),
             .count = i == 2 ? QStringLiteral("0") : QStringLiteral("12")},
            w);
        tab->move(x, 156);
        x += tab->width();
    }
    (new UIWebHeaderActionButton(
         QStringLiteral("Download"), 120, [] {}, w))
        ->move(600, 156);
    auto *shares = new UIKitWebCategoriesPercentsLine(
        {.width = 400,
         .height = 12,
         .items = {{QStringLiteral("Critical"), QColor::fromRgba(0xFFD93636), 0.2, 120},
                   {QStringLiteral("Major"), QColor::fromRgba(0xFFF7B100), 0.3, 180},
                   {QStringLiteral("Minor"), QColor::fromRgba(0xFF6FC1E0), 0.5, 300},
                   {QStringLiteral("None"), QColor::fromRgba(0xFF50CC3D), 0, 0}},
         .showLegend = true},
        w);
    shares->move(16, 220);
    auto *bar = new MultiValuesBar({{QStringLiteral("ok"), 30, QColor::fromRgba(0xFF50CC3D)},
                                    {QStringLiteral("rework"), 8, QColor::fromRgba(0xFFF7B100)},
                                    {QStringLiteral("rejected"), 3, QColor::fromRgba(0xFFD93636)}},
                                   4, 5, w);
    bar->setGeometry(460, 224, 300, 4);
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    return scene.grab();
}

QImage framesScene(bool dark)
{
    Scene scene(dark, QSize(960, 960));
    QWidget *w = scene.window.get();
    scene.clock.setWallClock(QDateTime(QDate(2025, 6, 18), QTime(9, 41)));
    auto *page = new QLabel(QStringLiteral("Wallet page"));
    page->setAlignment(Qt::AlignCenter);
    auto *device = new UIKitMockDevice(page, 3, w);
    device->setGeometry(0, 0, 446, 928);
    auto *sheetContent = new QLabel(QStringLiteral("Width, length and height of the cuboid"));
    auto *sheet = new UIKitBottomSheet(
        {QStringLiteral("Edit dimensions")}, sheetContent, [] {}, w);
    sheet->setGeometry(470, 20, 470, 200);
    auto *boxed = new QLabel(QStringLiteral("Lesson summary"));
    auto *box = new UIKitPlainModalBox(boxed, 400, 200, true, w);
    box->setGeometry(470, 260, 470, 260);
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    return scene.grab();
}
} // namespace

QStringList renderKitGallery(const QString &directory)
{
    const NamedScene scenes[] = {
        {"buttons", buttonsScene}, {"toolbar", toolbarScene},     {"popups", popupsScene},
        {"dialog", dialogScene},   {"snackbars", snackbarsScene}, {"colors", colorsScene},
        {"motion", motionScene},   {"choices", choicesScene},     {"inputs", inputsScene},
        {"menus", menusScene},     {"banners", bannersScene},     {"charts", chartsScene},
        {"blocks", blocksScene},   {"signin", signInScene},       {"headers", headersScene},
        {"frames", framesScene}};
    return writeScenes(directory, scenes);
}

} // namespace kestrum::ui_kit::gallery
