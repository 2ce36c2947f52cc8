#pragma once

// Helpers of the sequence viewer chrome tests: menu entries read and tapped by label, small
// lidar sequences and a window layout holding the objects grid.

#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "kestrum_common/localizations/locale.h"

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame.h"
#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_common/multi_windows/multi_window_tree_node.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"
#include "testing/test_helpers.h"

#include <QWidget>

#include <memory>
#include <variant>
#include <vector>

namespace sequence_view_test {

using kestrum::ui_kit::UIKitDropdownMenuEntry;

// A widget with the English catalogue in scope: texts of widgets below it come from it.
struct LocalizedRoot
{
    LocalizedRoot()
    {
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        scope = new halvane::i18n::LocalizationScope(&root);
        scope->setLocale(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    }
    ~LocalizedRoot() { halvane::i18n::MessageLookupRegistry::instance().resetForTesting(); }

    QWidget root;
    halvane::i18n::LocalizationScope *scope = nullptr;
};

// The label (or title text) of every entry; dividers and widgets give "-".
inline std::vector<QString> menuLabels(const std::vector<UIKitDropdownMenuEntry> &entries)
{
    std::vector<QString> labels;
    for (const auto &entry : entries) {
        std::visit(
            [&labels](const auto &item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, kestrum::ui_kit::UIKitDropdownMenuButtonItem> ||
                              std::is_same_v<T, kestrum::ui_kit::UIKitDropdownMenuSubmenuItem> ||
                              std::is_same_v<T, kestrum::ui_kit::UIKitDropdownCheckBoxItem>)
                    labels.push_back(item.label);
                else if constexpr (std::is_same_v<T, kestrum::ui_kit::UIKitDropdownMenuTitleItem>)
                    labels.push_back(item.text);
                else
                    labels.push_back(QStringLiteral("-"));
            },
            entry.value);
    }
    return labels;
}

// The labels of the selected commands, submenus and check boxes.
inline std::vector<QString> selectedLabels(const std::vector<UIKitDropdownMenuEntry> &entries)
{
    std::vector<QString> labels;
    for (const auto &entry : entries) {
        std::visit(
            [&labels](const auto &item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, kestrum::ui_kit::UIKitDropdownMenuButtonItem> ||
                              std::is_same_v<T, kestrum::ui_kit::UIKitDropdownMenuSubmenuItem> ||
                              std::is_same_v<T, kestrum::ui_kit::UIKitDropdownCheckBoxItem>) {
                    if (item.selected)
                        labels.push_back(item.label);
                }
            },
            entry.value);
    }
    return labels;
}

inline const kestrum::ui_kit::UIKitDropdownMenuButtonItem *
findCommand(const std::vector<UIKitDropdownMenuEntry> &entries, const QString &label)
{
    for (const auto &entry : entries)
        if (const auto *item =
                std::get_if<kestrum::ui_kit::UIKitDropdownMenuButtonItem>(&entry.value))
            if (item->label == label)
                return item;
    return nullptr;
}

inline const kestrum::ui_kit::UIKitDropdownMenuSubmenuItem *
findSubmenu(const std::vector<UIKitDropdownMenuEntry> &entries, const QString &label)
{
    for (const auto &entry : entries)
        if (const auto *item =
                std::get_if<kestrum::ui_kit::UIKitDropdownMenuSubmenuItem>(&entry.value))
            if (item->label == label)
                return item;
    return nullptr;
}

// Taps the command or check box with the label; false when there is none or it is disabled.
inline bool tapMenuEntry(const std::vector<UIKitDropdownMenuEntry> &entries, const QString &label)
{
    for (const auto &entry : entries) {
        if (const auto *item =
                std::get_if<kestrum::ui_kit::UIKitDropdownMenuButtonItem>(&entry.value);
            item && item->label == label) {
            if (!item->onTap)
                return false;
            item->onTap();
            return true;
        }
        if (const auto *box = std::get_if<kestrum::ui_kit::UIKitDropdownCheckBoxItem>(&entry.value);
            box && box->label == label) {
            if (!box->onTap)
                return false;
            box->onTap();
            return true;
        }
    }
    return false;
}

inline kestrum::common::LidarFrameKey frameKeyAt(int index)
{
    return {QStringLiteral("frame-%1").arg(index), index};
}

inline std::shared_ptr<const kestrum::common::LidarSequence>
lidarSequenceOf(const std::vector<int> &indices)
{
    std::vector<kestrum::common::LidarFrame> frames;
    for (const int index : indices)
        frames.push_back(kestrum::common::LidarFrame::withKey(frameKeyAt(index)));
    return std::make_shared<const kestrum::common::LidarSequence>(std::move(frames));
}

inline kestrum::common::MultiWindowTreeNodePtr
layoutWindow(const kestrum::common::MultiWindowElementId &id, bool minimized)
{
    using namespace kestrum::common;
    return MultiWindowTreeNode::make(MultiWindowElementDefinition::content(
        id, minimized, MultiWindowElementSize::fromRate(0.5), new QWidget));
}

// A row of the 3D window and the objects grid, the grid minimized.
inline kestrum::common::MultiWindowTreeNodePtr layoutWithCuboidGrid()
{
    using namespace kestrum::common;
    auto row = MultiWindowTreeNode::make(MultiWindowElementDefinition::container(
        MultiWindowElementOrientation::horizontal, MultiWindowElementSize::fromRate(1)));
    row->add(layoutWindow(MultiWindowElementId{QStringLiteral("lidarSceneNode")}, false)
                 ->cloneRecursively(row));
    row->add(layoutWindow(MultiWindowElementId{QStringLiteral("cuboidGrid")}, true)
                 ->cloneRecursively(row));
    return row;
}

// A 3D controller over the given modes, with its settings in a temp folder.
struct ViewerControllerFixture
{
    explicit ViewerControllerFixture(std::vector<annotation_editor::VisualizationModePtr> modes,
                                     annotation_editor::VisualizationModePtr current)
        : controller(modes, finder, Eigen::Vector3d::Zero(), repository, std::move(current), clock)
    {}

    testing_support::TempTree folder;
    kestrum::core::PreferencesStore store{folder.filePath(QStringLiteral("prefs.ini"))};
    annotation_editor::Viewer3dSettingsRepository repository{store};
    kestrum::core::ManualClock clock;
    annotation_editor::CameraFocusPointFinder finder;
    annotation_editor::Viewer3dControllerCubit controller;
};

} // namespace sequence_view_test
