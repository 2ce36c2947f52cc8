#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/banners/ks_banner.h"
#include "kestrum_ui_kit/banners/ui_kit_border_banner.h"
#include "kestrum_ui_kit/blocks/ui_kit_web_project_block.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/charts/ui_kit_activity_tracker.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/controls/buttoned_range_slider.h"
#include "kestrum_ui_kit/controls/ui_kit_joystick_controller.h"
#include "kestrum_ui_kit/dialogs/ks_alert_dialog.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_dropdown_button_form_field.h"
#include "kestrum_ui_kit/markdown/ui_kit_markdown_view.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_mark_button.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace kestrum::ui_kit::gallery {

namespace {

using namespace std::chrono_literals;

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

} // namespace

std::vector<NamedScene> displayScenes()
{
    return {{"banners", bannersScene}, {"charts", chartsScene}, {"blocks", blocksScene}};
}

} // namespace kestrum::ui_kit::gallery
