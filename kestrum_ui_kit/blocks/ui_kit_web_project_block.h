#pragma once

#include "kestrum_ui_kit/blocks/ui_kit_web_project_block_kind.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class UIKitWebProjectBaseBlock;

struct UIKitWebProjectBlockOptions
{
    UIKitWebProjectBlockType type = UIKitWebProjectBlockType::input;
    QString title;
    QString description;
    bool isHoverable = true;
    bool straightArrow = true;
    std::optional<UIKitStatus> status;
    std::vector<UIKitDropdownMenuEntry> menuItems;
    bool showMenu = true;
    std::vector<UIKitDropdownMenuEntry> addStationItems;
    bool showAddStation = false;
    bool isSelected = false;
    std::function<void()> onTap;
    std::function<void()> onMenuOpened;
    QWidget *inputCount = nullptr;    // required; taken over
    QWidget *priceEstimate = nullptr; // taken over
    std::optional<QString> primaryHash;
    std::optional<QString> secondaryHash; // shown only with the primary one
    QWidget *footer = nullptr;            // taken over
};

// A data-source or station node: badge and title (red with a red "!" triangle on error),
// description, hash chips, input count, price estimate, status and footer, in a base block with
// the kind's caption and accent.
class UIKitWebProjectBlock final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebProjectBlock(UIKitWebProjectBlockOptions options, QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebProjectBaseBlock *base() const { return m_base; }
    [[nodiscard]] UIKitWebProjectBadgeLook badge() const;
    [[nodiscard]] QColor titleColor() const;
    // The texts of the hash chips shown (none, one or two).
    [[nodiscard]] std::vector<QString> hashChips() const;

private:
    UIKitWebProjectBlockOptions m_options;
    UIKitWebProjectBaseBlock *m_base = nullptr;
};

// The plus node that opens a menu of its entries (panel 200 wide, no arrow).
class UIKitWebProjectAddBlock final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebProjectAddBlock(std::vector<UIKitDropdownMenuEntry> items,
                            std::function<void()> onPressed, QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebProjectBaseBlock *base() const { return m_base; }
    [[nodiscard]] QColor plusColor() const;

private:
    UIKitWebProjectBaseBlock *m_base = nullptr;
};

} // namespace kestrum::ui_kit
