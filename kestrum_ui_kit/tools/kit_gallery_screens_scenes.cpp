#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/charts/multi_values_bar.h"
#include "kestrum_ui_kit/charts/ui_kit_activity_tracker.h"
#include "kestrum_ui_kit/charts/ui_kit_web_categories_percents_line.h"
#include "kestrum_ui_kit/dialogs/ui_kit_bottom_sheet.h"
#include "kestrum_ui_kit/dialogs/ui_kit_plain_modal_box.h"
#include "kestrum_ui_kit/headers/ui_kit_wave_header.h"
#include "kestrum_ui_kit/headers/ui_web_header_action_button.h"
#include "kestrum_ui_kit/headers/ui_web_header_tab.h"
#include "kestrum_ui_kit/inputs/ks_text_field.h"
#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/sign_in/login_split_screen.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

namespace kestrum::ui_kit::gallery {

namespace {

using namespace std::chrono_literals;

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

std::vector<NamedScene> screenScenes()
{
    return {{"signin", signInScene}, {"headers", headersScene}, {"frames", framesScene}};
}

} // namespace kestrum::ui_kit::gallery
