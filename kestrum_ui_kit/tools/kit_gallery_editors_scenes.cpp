#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/blocks/ui_kit_web_block_editor.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ui_kit_checkbox.h"
#include "kestrum_ui_kit/proficiency/ui_kit_proficiency_page.h"
#include "kestrum_ui_kit/sign_in/ui_kit_waitlist.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"
#include "kestrum_ui_kit/upload/ui_kit_web_local_upload.h"

#include "kestrum_core/time/clock.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace kestrum::ui_kit::gallery {

namespace {

// The price-estimation form a project builder would pass: a caption and a figure.
QWidget *priceForm(QWidget *context)
{
    auto *form = new QWidget(context);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(makeTextLabel(QStringLiteral("Price estimate"), UIKitTheme::ksLabelSmall(),
                                    UIKitColor::getTextColorL600D400(context), form));
    column->addWidget(makeTextLabel(QStringLiteral("$ 1,240.00"), UIKitTheme::ksHeading4(),
                                    UIKitColor::getTextColor(context), form));
    return form;
}

// An option group of check boxes with their names.
UIKitWebBlockEditorItem checkGroup(const QString &title, std::optional<QString> subtitle,
                                   char32_t glyph, QStringList names, const QWidget *context)
{
    UIKitWebBlockEditorItem item;
    item.title = title;
    item.subtitle = std::move(subtitle);
    item.icon = UIKitIcon::light(glyph);
    item.activeIcon = UIKitIcon::solid(glyph);
    const QColor text = UIKitColor::getTextColor(context);
    item.entries = [names, text](QWidget *parent) {
        QList<QWidget *> rows;
        for (int i = 0; i < names.size(); ++i) {
            auto *row = new QWidget(parent);
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 4, 0, 4);
            layout->addWidget(new UIKitCheckbox({.value = i % 2 == 0}, row));
            layout->addSpacing(8);
            layout->addWidget(makeTextLabel(names[i], UIKitTheme::ksBodySmall(), text, row), 1);
            rows.append(row);
        }
        return rows;
    };
    return item;
}

QImage blockEditorScene(bool dark)
{
    Scene scene(dark, QSize(900, 760));
    QWidget *w = scene.window.get();
    scene.place(caption(QStringLiteral("Data source editor (labels section open)"), w),
                {20, 8, 400, 20});
    scene.place(caption(QStringLiteral("Read-only station with an error, no delete"), w),
                {470, 8, 400, 20});

    UIKitWebBlockEditorOptions source;
    source.title = QStringLiteral("Street scenes");
    source.color = QColor::fromRgba(0xFFA422E1);
    source.badgeType = UIKitWebProjectBadgeType::hexagon;
    source.icon = UIKitIcon::solid(0xF1C0);
    source.priceEstimationForm = priceForm(w);
    source.items = {
        checkGroup(QStringLiteral("Labels"), QStringLiteral("2+ Required"), 0xF02B,
                   {QStringLiteral("Car"), QStringLiteral("Pedestrian"), QStringLiteral("Cyclist")},
                   w),
        checkGroup(QStringLiteral("Scope"), QStringLiteral("1 Required"), 0xF05B,
                   {QStringLiteral("Whole sequence")}, w),
        checkGroup(QStringLiteral("Quality control"), std::nullopt, 0xF00C,
                   {QStringLiteral("Review every task")}, w),
    };
    source.onSave = [] {};
    source.onDelete = [] {};
    source.onClose = [] {};
    auto *editor = scene.place(new UIKitWebBlockEditor(std::move(source), w), {20, 36, 420, 700});
    editor->sections().front()->setExpanded(true);

    UIKitWebBlockEditorOptions station;
    station.title = QStringLiteral("Annotate cars and people in every frame");
    station.color = QColor::fromRgba(0xFF50CC3D);
    station.badgeType = UIKitWebProjectBadgeType::rectangle;
    station.icon = UIKitIcon::solid(0xE212);
    station.hasError = true;
    station.readOnly = true;
    station.priceEstimationForm = priceForm(w);
    station.items = {checkGroup(QStringLiteral("Labels"), QStringLiteral("2+ Required"), 0xF02B,
                                {QStringLiteral("Car"), QStringLiteral("Truck")}, w)};
    station.onSave = [] {};
    station.onClose = [] {};
    auto *readOnly =
        scene.place(new UIKitWebBlockEditor(std::move(station), w), {460, 36, 420, 700});
    readOnly->sections().front()->setExpanded(true);
    return scene.grab();
}

QImage uploadWaitlistScene(bool dark)
{
    Scene scene(dark, QSize(900, 720));
    QWidget *w = scene.window.get();
    scene.place(caption(QStringLiteral("Local upload area: at rest and hovered"), w),
                {20, 8, 500, 20});
    scene.place(new UIKitWebLocalUpload({QStringLiteral("json"), QStringLiteral("csv")}, w),
                {20, 36, 420, 278});
    auto *hovered =
        scene.place(new UIKitWebLocalUpload({QStringLiteral("json")}, w), {460, 36, 420, 278});
    const QPointF inside(10, 10);
    QEnterEvent enter(inside, inside, hovered->mapToGlobal(inside));
    QApplication::sendEvent(hovered, &enter);

    scene.place(caption(QStringLiteral("Wait-list card"), w), {20, 330, 400, 20});
    UIKitWaitlistOptions waitlist;
    waitlist.supportAddress = QStringLiteral("support@example.com");
    waitlist.onLogout = [] {};
    waitlist.openUrl = [](const QUrl &) {};
    scene.place(new UIKitWaitlist(std::move(waitlist), w), {20, 356, 860, 350});
    return scene.grab();
}

QImage proficiencyScene(bool dark)
{
    Scene scene(dark, QSize(880, 1080));
    QWidget *w = scene.window.get();
    const QString description = QStringLiteral(
        "Proficiency is a simple way to measure your ability with a tasks. Each tier is based on "
        "accuracy, experience, and speed.");
    scene.place(caption(QStringLiteral("Top tier (confetti)"), w), {20, 8, 400, 20});
    scene.place(caption(QStringLiteral("Silver tier"), w), {460, 8, 400, 20});
    scene.place(new UIKitProficiencyPage(
                    {QStringLiteral("Proficiency"), description, metalicTiers(), 0, [] {}}, w),
                {20, 36, 400, 1030});
    scene.place(new UIKitProficiencyPage(
                    {QStringLiteral("Proficiency"), description, metalicTiers(), 2, [] {}}, w),
                {460, 36, 400, 1030});
    // Let the top tier's confetti fall for a moment.
    QApplication::processEvents();
    for (int frame = 0; frame < 60; ++frame)
        scene.clock.advance(std::chrono::milliseconds(16));
    return scene.grab();
}

} // namespace

std::vector<NamedScene> editorScenes()
{
    return {{"block_editor", blockEditorScene},
            {"upload_waitlist", uploadWaitlistScene},
            {"proficiency", proficiencyScene}};
}

} // namespace kestrum::ui_kit::gallery
