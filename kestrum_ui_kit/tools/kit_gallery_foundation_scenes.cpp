#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/animation/ui_kit_animated_banner_text.h"
#include "kestrum_ui_kit/animation/ui_kit_entrance_animator.h"
#include "kestrum_ui_kit/animation/ui_kit_shimmer.h"
#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/banners/ks_banner.h"
#include "kestrum_ui_kit/banners/ui_kit_border_banner.h"
#include "kestrum_ui_kit/buttons/ui_kit_action_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_app_bar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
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
#include "kestrum_ui_kit/colors/neon_color.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/controls/ui_kit_joystick_controller.h"
#include "kestrum_ui_kit/dialogs/ui_kit_plain_modal_box.h"
#include "kestrum_ui_kit/forms/ui_kit_web_controlled_text_form_field.h"
#include "kestrum_ui_kit/headers/ui_kit_wave_header.h"
#include "kestrum_ui_kit/headers/ui_web_header_tab.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/inputs/search_text_field.h"
#include "kestrum_ui_kit/inputs/ui_kit_checkbox.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_radio_option_field.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_slider.h"
#include "kestrum_ui_kit/markdown/ui_kit_markdown_view.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/menus/ui_kit_menu_item_view.h"
#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_list.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_label_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_mark_button.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit::gallery {

namespace {

using namespace std::chrono_literals;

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

} // namespace

std::vector<NamedScene> foundationScenes()
{
    return {{"colors", colorsScene}, {"motion", motionScene}};
}

} // namespace kestrum::ui_kit::gallery
