#include "kit_gallery_sections.h"
#include "kit_gallery_scene_support.h"

#include "kestrum_ui_kit/cards/linked_scroll_group.h"
#include "kestrum_ui_kit/cards/my_card_builder.h"
#include "kestrum_ui_kit/cards/ui_home_task_card.h"
#include "kestrum_ui_kit/cards/ui_kit_image_slideshow.h"
#include "kestrum_ui_kit/cards/ui_kit_info_card.h"
#include "kestrum_ui_kit/cards/ui_kit_large_primary_card.h"
#include "kestrum_ui_kit/cards/ui_kit_lesson_card.h"
#include "kestrum_ui_kit/cards/ui_kit_small_primary_card.h"
#include "kestrum_ui_kit/cards/ui_kit_stat_card.h"
#include "kestrum_ui_kit/cards/ui_kit_stat_row.h"
#include "kestrum_ui_kit/cards/ui_kit_tool_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_dataset_grid_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_dataset_grid_card_loading.h"
#include "kestrum_ui_kit/cards/ui_kit_web_image_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_list_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_project_card.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/decorations/ui_kit_animated_hover_grid.h"
#include "kestrum_ui_kit/decorations/ui_kit_confetti.h"
#include "kestrum_ui_kit/decorations/ui_kit_holiday_background.h"
#include "kestrum_ui_kit/decorations/ui_kit_new_year_background.h"
#include "kestrum_ui_kit/decorations/ui_kit_web_project_badge.h"
#include "kestrum_ui_kit/decorations/ui_kit_winter_background.h"
#include "kestrum_ui_kit/empty/ui_kit_web_empty_view.h"
#include "kestrum_ui_kit/lists/ui_kit_list_item_section_header.h"
#include "kestrum_ui_kit/lists/ui_kit_list_item_with_child.h"
#include "kestrum_ui_kit/lists/ui_kit_web_toggle_items_list.h"
#include "kestrum_ui_kit/navigation/ui_kit_web_nav_expanded.h"
#include "kestrum_ui_kit/navigation/vertical_menu_container.h"
#include "kestrum_ui_kit/navigation/vertical_menu_item.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/tiles/ui_kit_export_snippet.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"
#include "kestrum_ui_kit/tiles/ui_kit_web_tree_view_content.h"
#include "kestrum_ui_kit/tiles/ui_kit_web_tree_view_tile.h"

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

// A plain preview picture (stripes) for cards.
class StripedPicture final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(0xFF6FC1E0));
        painter.setBrush(QColor::fromRgba(0xFF1D6C89));
        painter.setPen(Qt::NoPen);
        for (int x = -height(); x < width(); x += 24)
            painter.drawPolygon(QPolygon({QPoint(x, height()), QPoint(x + 12, height()),
                                          QPoint(x + 12 + height(), 0), QPoint(x + height(), 0)}));
    }
};

QImage tilesScene(bool dark)
{
    Scene scene(dark, QSize(900, 780));
    QWidget *w = scene.window.get();
    scene.place(caption(QStringLiteral("Status indicator: badges and pills"), w), {20, 6, 400, 20});
    int x = 20;
    for (int i = 0; i <= static_cast<int>(UIKitStatus::unattempted); ++i) {
        const auto status = static_cast<UIKitStatus>(i);
        scene.place(new UIKitWebStatusIndicator({status, 16}, w), {x, 32, 24, 24});
        x += 32;
    }
    x = 20;
    for (UIKitStatus status :
         {UIKitStatus::active, UIKitStatus::complete, UIKitStatus::error, UIKitStatus::draft}) {
        auto *pill = new UIKitWebStatusIndicator({status, 12.8, true, QMargins(6, 2, 6, 2)}, w);
        scene.place(pill, {x, 64, pill->sizeHint().width(), pill->sizeHint().height()});
        x += pill->sizeHint().width() + 12;
    }
    scene.place(caption(QStringLiteral("Tree rows (hidden row at 25 %, hover actions)"), w),
                {20, 96, 400, 20});
    TreeViewTileOptions child;
    child.title = QStringLiteral("Pedestrian");
    child.subtitle = QStringLiteral("#12");
    child.count = 4;
    child.visibility = TreeVisibility::show;
    child.statusIndicator = StatusIndicatorOptions{UIKitStatus::active, 12.8};
    TreeViewTileOptions hidden;
    hidden.title = QStringLiteral("Cyclist");
    hidden.visibility = TreeVisibility::hide;
    hidden.color = QColor::fromRgba(0xFF6FC1E0);
    TreeViewTileOptions root;
    root.title = QStringLiteral("Vehicles");
    root.initiallyExpanded = true;
    root.count = 12;
    root.annotationCountStyle = true;
    root.visibility = TreeVisibility::show;
    root.onCopy = [] {};
    root.onOpen = [] {};
    auto *first = new UIKitWebTreeViewTile(child, w);
    auto *second = new UIKitWebTreeViewTile(hidden, w);
    root.children = {first, second};
    auto *tree = scene.place(new UIKitWebTreeViewTile(root, w), {20, 120, 420, 130});
    tree->content()->setHovered(true);

    scene.place(caption(QStringLiteral("Section tiles"), w), {470, 96, 300, 20});
    SectionTileOptions open;
    open.title = QStringLiteral("View settings");
    open.initiallyExpanded = true;
    open.subtitle = QStringLiteral("3");
    open.subtitleColor = QColor::fromRgba(0xFFA422E1);
    open.iconConfig = UIKitSectionTileIconConfig::fromIconData(UIKitIcon::solid(0xF013),
                                                               UIKitIcon::light(0xF013));
    open.children = [](QWidget *parent) {
        return QList<QWidget *>{caption(QStringLiteral("Point size"), parent),
                                caption(QStringLiteral("Colour by height"), parent)};
    };
    scene.place(new UIKitSectionTile(open, w), {470, 120, 400, 150});
    SectionTileOptions closed;
    closed.title = QStringLiteral("Camera");
    scene.place(new UIKitSectionTile(closed, w), {470, 280, 400, 45});

    scene.place(caption(QStringLiteral("Export snippet"), w), {20, 340, 300, 20});
    scene.place(exportSnippet(w, QStringLiteral("{\n  \"format\": \"kestrum\",\n  \"frames\": "
                                                "120,\n  \"labels\": [\"car\", \"person\"]\n}")),
                {20, 360, 420, 140});

    scene.place(caption(QStringLiteral("Settings rows and the show-more list"), w),
                {470, 340, 400, 20});
    scene.place(new UIKitListItemSectionHeader(QStringLiteral("Billing"), nullptr, w),
                {470, 350, 400, 90});
    scene.place(new UIKitListItemWithChild(QStringLiteral("Invoices by e-mail"),
                                           QStringLiteral("Monthly, as PDF"), nullptr, true, w),
                {470, 440, 400, 70});
    WebToggleItemsListOptions list;
    for (int i = 0; i < 7; ++i)
        list.items.append({QStringLiteral("Dataset %1").arg(i + 1), {}, nullptr});
    list.showMoreLabel = QStringLiteral("Show more");
    list.showLessLabel = QStringLiteral("Show less");
    scene.place(new UIKitWebToggleItemsList(list, w), {20, 510, 300, 250});
    return scene.grab();
}

QImage gridCardsScene(bool dark)
{
    Scene scene(dark, QSize(960, 760));
    DatasetGridCardOptions dataset;
    dataset.name = QStringLiteral("Parking lots, Munich");
    dataset.itemCount = QStringLiteral("1,204");
    dataset.size = QStringLiteral("12 GB");
    dataset.classesCount = QStringLiteral("8");
    dataset.projectsCount = QStringLiteral("3");
    dataset.label = QStringLiteral("Public");
    dataset.labelIcon = UIKitIcon::light(0xF0AC);
    dataset.datasetType = DatasetType::lidar;
    dataset.isSequences = true;
    dataset.starred = true;
    dataset.onArchive = [] {};
    scene.place(new UIKitWebDatasetGridCard(dataset, scene.window.get()), {0, 10, 300, 340});
    DatasetGridCardOptions selected = dataset;
    selected.name = QStringLiteral("Warehouse scans");
    selected.selected = true;
    selected.datasetType = DatasetType::splat;
    selected.starred = false;
    scene.place(new UIKitWebDatasetGridCard(selected, scene.window.get()), {310, 10, 300, 340});
    scene.place(new UIKitWebDatasetGridCardLoading(scene.window.get()), {620, 10, 300, 340});

    ProjectCardOptions project;
    project.name = QStringLiteral("Lane markings");
    project.label = QStringLiteral("Private");
    project.labelIcon = UIKitIcon::light(0xF023);
    project.status = UIKitStatus::active;
    project.preview = new StripedPicture;
    project.onTap = [] {};
    scene.place(new UIKitWebProjectCard(project, scene.window.get()), {0, 360, 300, 330});

    WebImageCardOptions image;
    image.image = new StripedPicture;
    image.caption = QStringLiteral("frame_000123.jpg\n00:04.2");
    image.status = UIKitStatus::complete;
    image.headerTextConfig =
        UIKitWebImageCardHeaderTextConfig{QStringLiteral("CAR"), QColor::fromRgba(0xFFFF5C00)};
    scene.place(new UIKitWebImageCard(image, scene.window.get()), {320, 370, 260, 180});
    WebImageCardOptions picked = image;
    picked.image = new StripedPicture;
    picked.selected = true;
    picked.coverFit = true;
    picked.headerTextConfig.reset();
    picked.status = UIKitStatus::active;
    scene.place(new UIKitWebImageCard(picked, scene.window.get()), {600, 370, 260, 180});

    LinkedScrollGroup *group = new LinkedScrollGroup(scene.window.get());
    int y = 570;
    for (int row = 0; row < 3; ++row) {
        WebListCardOptions list;
        for (const char *cell : {"Sequence", "Frames", "Status", "Updated"})
            list.cells.append(
                caption(row == 0 ? QString::fromLatin1(cell)
                                 : QStringLiteral("%1 %2").arg(QLatin1String(cell)).arg(row),
                        nullptr));
        list.columnWidths = {200, 120, 120, 160};
        list.stretchConfig = StretchConfig{{0}};
        list.horizontalScrollConfig.controller = group->addAndGet();
        auto *card = scene.place(new UIKitWebListCard(list, scene.window.get()), {320, y, 620, 30});
        if (row == 1)
            card->onHover(true);
        y += 40;
    }
    return scene.grab();
}

QImage contentCardsScene(bool dark)
{
    Scene scene(dark, QSize(1000, 900));
    QWidget *w = scene.window.get();
    LargePrimaryCardOptions large;
    large.icon = UIKitIcon::light(0xF02D);
    large.secondaryIcon = UIKitIcon::light(0xF5FD);
    large.title = QStringLiteral("Cuboid basics");
    large.description = QStringLiteral("Draw, fit and track 3D boxes around objects.");
    large.primaryChipText = QStringLiteral("Lesson");
    large.secondaryChipText = QStringLiteral("Lidar");
    large.duration = QStringLiteral("15");
    large.taskCount = QStringLiteral("20");
    large.accentColor = QColor::fromRgba(0xFFFF5C00);
    large.surfaceColor = UIKitColor::getAppCardColor(w);
    large.shapeAsset = QStringLiteral("assets/shapes/medium/Triangles2-hasHandles.svg");
    large.buttonConfig = {QStringLiteral("Start"), false};
    scene.place(new UIKitLargePrimaryCard(large, w), {10, 10, 320, 420});
    SmallPrimaryCardOptions small;
    small.icon = UIKitIcon::light(0xF0B1);
    small.title = QStringLiteral("Review session");
    small.primaryChipText = QStringLiteral("S-1042");
    small.secondaryChipText = QStringLiteral("Open");
    small.secondaryChipColor = QColor::fromRgba(0xFF50CC3D);
    small.payRate = QStringLiteral("14.00");
    small.taskCount = QStringLiteral("36");
    small.shapeAsset = large.shapeAsset;
    small.lightHeader = true;
    scene.place(new UIKitSmallPrimaryCard(small, w), {340, 10, 240, 240});
    HomeTaskCardOptions task;
    task.title = QStringLiteral("Label parked cars");
    task.subtitle = QStringLiteral("24 tasks");
    task.icon = UIKitIcon::solid(0xF1B9);
    task.tag = QStringLiteral("Lesson");
    task.codeText = QStringLiteral("A7F3");
    task.buttonText = QStringLiteral("Start");
    task.onTap = [] {};
    task.uid = QStringLiteral("session-42");
    scene.place(new UiHomeTaskCard(task, w), {590, 10, 300, 350});
    LessonCardOptions lesson;
    lesson.title = QStringLiteral("Polylines");
    lesson.description = QStringLiteral("Trace lane borders with as few points as possible.");
    lesson.duration = QStringLiteral("8");
    lesson.tag = QStringLiteral("2D");
    lesson.onTap = [] {};
    scene.place(new UIKitLessonCard(lesson, w), {10, 440, 320, 200});
    LessonCardOptions locked = lesson;
    locked.title = QStringLiteral("Segmentation");
    locked.onTap = {};
    scene.place(new UIKitLessonCard(locked, w), {340, 440, 320, 200});
    ToolCardOptions tool;
    tool.title = QStringLiteral("Point clouds");
    tool.tag = QStringLiteral("Module");
    tool.iconCount = 5;
    tool.footer = caption(QStringLiteral("5 lessons, 40 minutes"), w);
    tool.shapeAsset = QStringLiteral("assets/shapes/medium/Triangles2-hasHandles.svg");
    scene.place(new UIKitToolCard(tool, w), {670, 380, 240, 260});
    scene.place(new UIKitInfoCard(
                    UIKitIcon::light(0xF05A),
                    {UIKitTextSpan(QStringLiteral("Payouts are sent ")),
                     UIKitTextSpan::bold(QStringLiteral("every Monday")),
                     UIKitTextSpan(QStringLiteral(" for the work approved in the week before."))},
                    {}, w),
                {10, 650, 480, 80});
    StatCardOptions stat;
    stat.value = QStringLiteral("98 %");
    stat.label = QStringLiteral("Accuracy");
    stat.borderColor = UIKitColor::getWebBorderColor(w);
    stat.textColor = UIKitColor::getTextColor(w);
    stat.backgroundColor = UIKitColor::getAppCardColor(w);
    scene.place(new UIKitStatCard(stat, w), {500, 650, 200, 90});
    scene.place(UIKitStatRow::sized(UIKitIcon::solid(0xF017), QStringLiteral("minutes"),
                                    QStringLiteral("42"), w),
                {720, 660, 93, 62});
    MyContent row;
    row.title = QStringLiteral("Weekly payout");
    row.subtitle = QStringLiteral("Dec 14");
    MyContent second = row;
    second.title = QStringLiteral("Bonus");
    second.disabled = true;
    scene.place(new MyCardBuilder({QStringLiteral("History"), {row, second}}, w),
                {10, 750, 480, 140});
    return scene.grab();
}

QImage navigationScene(bool dark)
{
    Scene scene(dark, QSize(760, 560));
    NavItem datasets;
    datasets.icon = UIKitIcon::light(0xF1C0);
    datasets.selectedIcon = UIKitIcon::solid(0xF1C0);
    datasets.label = QStringLiteral("Datasets");
    datasets.onTap = [] {};
    NavItem mine = datasets;
    mine.label = QStringLiteral("My datasets");
    mine.isSelected = true;
    NavItem disabled = datasets;
    disabled.label = QStringLiteral("Analytics");
    disabled.isEnabled = false;
    disabled.onTap = {};
    NavItem section = datasets;
    section.label = QStringLiteral("Data");
    section.children = {mine, datasets};
    section.isExpanded = true;
    NavItem admin = datasets;
    admin.label = QStringLiteral("Staff");
    admin.showAdminLabel = true;
    admin.color = QColor::fromRgba(0xFFFF5C00);
    admin.children = {disabled};
    admin.isExpanded = true;
    WebNavExpandedOptions nav;
    nav.items = {section, admin};
    NavItem help = datasets;
    help.label = QStringLiteral("Help");
    nav.footerItems = {help};
    nav.footerText = QStringLiteral("Version 3.14.0");
    auto *panel = scene.place(new UIKitWebNavExpanded(nav, scene.window.get()), {0, 0, 250, 560});
    QApplication::processEvents();
    panel->grid()->pointerEntered(QPointF(120, 160));
    scene.clock.advance(400ms);
    QList<QWidget *> items;
    int i = 0;
    for (const char *label : {"Profile", "Security", "Notifications", "Language"}) {
        VerticalMenuItemOptions o;
        o.label = QString::fromLatin1(label);
        o.isSelected = i++ == 1;
        o.icon = UIKitIcon::light(0xF007);
        o.selectedIcon = UIKitIcon::solid(0xF007);
        o.onTap = [] {};
        items.append(new VerticalMenuItem(o, scene.window.get()));
    }
    scene.place(new VerticalMenuContainer(items, scene.window.get()), {300, 0, 280, 300});
    return scene.grab();
}

QImage emptyScene(bool dark)
{
    Scene scene(dark, QSize(1100, 560));
    auto *clustered = UIKitWebEmptyView::fromPredefinedEnum(
        UIKitWebEmptyViewType::datasets, false, [] {}, scene.window.get());
    scene.place(clustered, {0, 10, 540, 540});
    clustered->onHover(true);
    scene.clock.advance(600ms);
    auto *notFound = UIKitWebEmptyView::fromPredefinedEnum(
        UIKitWebEmptyViewType::notFound, false, [] {}, scene.window.get());
    scene.place(notFound, {550, 10, 540, 540});
    return scene.grab();
}

QImage decorationsScene(bool dark)
{
    Scene scene(dark, QSize(900, 420));
    QWidget *w = scene.window.get();
    auto *grid =
        scene.place(new UIKitAnimatedHoverGrid(
                        {UIKitColor::withOpacity(UIKitColor::getWebBorderColor(w), 0.5)}, w),
                    {0, 0, 300, 200});
    QApplication::processEvents();
    grid->pointerEntered(QPointF(150, 100));
    scene.clock.advance(300ms);
    auto *sky = new QWidget;
    scene.place(sky, {310, 0, 280, 200});
    auto *night = new UIKitNewYearBackground(45, 25, sky, 7);
    night->setGeometry(sky->rect());
    night->show();
    auto *snow = new UIKitWinterBackground({15, 5, 18, 0.3, 1.2}, sky, 3);
    snow->setGeometry(sky->rect());
    snow->show();
    scene.clock.advance(3000ms);
    auto *party = new UIKitConfetti(caption(QStringLiteral("Confetti over a page"), nullptr), true,
                                    nullptr, 5);
    scene.place(party, {600, 0, 290, 200});
    scene.clock.advance(700ms);
    int x = 20;
    const std::pair<UIKitWebProjectBadgeType, QRgb> badges[] = {
        {UIKitWebProjectBadgeType::hexagon, 0xFFA422E1},
        {UIKitWebProjectBadgeType::rectangle, 0xFF50CC3D},
        {UIKitWebProjectBadgeType::diamond, 0xFFF7B100},
        {UIKitWebProjectBadgeType::triangle, 0xFF6FC1E0},
        {UIKitWebProjectBadgeType::ellipse, 0xFFFF5C00}};
    for (const auto &[type, color] : badges) {
        scene.place(
            new UIKitWebProjectBadge(type, QColor::fromRgba(color), UIKitIcon::solid(0xF1C0), w),
            {x, 230, 40, 40});
        x += 56;
    }
    ImageSlideshowOptions show;
    show.mediaUrls = {QStringLiteral("http://127.0.0.1:1/a.png"),
                      QStringLiteral("http://127.0.0.1:1/b.mp4"),
                      QStringLiteral("http://127.0.0.1:1/c.png")};
    scene.place(new UIKitImageSlideshow(show, w), {320, 230, 240, 160});
    return scene.grab();
}

} // namespace

std::vector<NamedScene> cardScenes()
{
    return {{"tiles", tilesScene},
            {"grid_cards", gridCardsScene},
            {"content_cards", contentCardsScene},
            {"navigation", navigationScene},
            {"empty_states", emptyScene},
            {"decorations", decorationsScene}};
}

} // namespace kestrum::ui_kit::gallery
