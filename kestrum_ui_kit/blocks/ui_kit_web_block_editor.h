#pragma once

#include "kestrum_ui_kit/blocks/ui_kit_web_project_block_kind.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class UIKitButtonTypeIcon;
class UIKitPushButton;
class UIKitScrollbar;
class UIKitSectionTile;

// One option group of the block editor: a collapsible section with the group's controls.
struct UIKitWebBlockEditorItem
{
    // Builds the group's controls under the given parent. The section builds its rows each time
    // it opens and drops them when it closes, so the controls must keep their values elsewhere
    // (in the form that owns them).
    std::function<QList<QWidget *>(QWidget *parent)> entries;
    QString title;
    std::optional<QString> subtitle; // e.g. "2+ Required"
    UIKitIcon icon;                  // light style, shown while collapsed
    UIKitIcon activeIcon;            // the same glyph in the solid style, shown while open
};

struct UIKitWebBlockEditorOptions
{
    QString title;
    QColor color = QColor::fromRgba(0xFFA422E1); // badge, section accent and save button fill
    UIKitWebProjectBadgeType badgeType = UIKitWebProjectBadgeType::hexagon;
    UIKitIcon icon;
    std::vector<UIKitWebBlockEditorItem> items;
    QWidget *priceEstimationForm = nullptr; // shown first in the body, taken over
    bool hasError = false;                  // the badge becomes the red triangle with "!"
    bool readOnly = false;                  // controls ignore input, footer buttons disabled
    std::function<void()> onSave;           // none: the save button is disabled
    std::function<void()> onDelete;         // none: no delete button
    std::function<void()> onClose;
};

// The badge the editor shows: the block's own, or the red "!" triangle of an invalid block.
[[nodiscard]] UIKitWebProjectBadgeLook
blockEditorBadge(UIKitWebProjectBadgeType type, const QColor &color, UIKitIcon icon, bool hasError);

// The right-hand panel that edits one block of the project graph: a 100-high header with the
// block's badge, title and a close button; a scrolling body with the price-estimation form and
// one section per option group; a 100-high footer with the save button and, for removable
// blocks, a round delete button. The panel keeps no data and calls its callbacks only from
// its buttons.
class UIKitWebBlockEditor final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBandHeight = 100;

    explicit UIKitWebBlockEditor(UIKitWebBlockEditorOptions options, QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebProjectBadgeLook badge() const;
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] QWidget *footer() const { return m_footer; }
    [[nodiscard]] UIKitScrollbar *body() const { return m_body; }
    [[nodiscard]] UIKitButtonTypeIcon *closeButton() const { return m_close; }
    [[nodiscard]] UIKitPushButton *saveButton() const { return m_save; }
    [[nodiscard]] UIKitPushButton *deleteButton() const { return m_delete; }
    [[nodiscard]] const QList<UIKitSectionTile *> &sections() const { return m_sections; }

private:
    void buildHeader();
    void buildBody();
    void buildFooter();

    UIKitWebBlockEditorOptions m_options;
    QWidget *m_header = nullptr;
    QWidget *m_footer = nullptr;
    UIKitScrollbar *m_body = nullptr;
    UIKitButtonTypeIcon *m_close = nullptr;
    UIKitPushButton *m_save = nullptr;
    UIKitPushButton *m_delete = nullptr;
    QList<UIKitSectionTile *> m_sections;
};

} // namespace kestrum::ui_kit
