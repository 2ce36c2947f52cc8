#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitShimmerLoading;
class UIKitTapRecognizer;
class UIKitWebBaseCard;
class UIKitWebCardCheckbox;

struct PortraitBaseCardOptions
{
    std::optional<QString> label;
    UIKitIcon labelIcon;
    std::function<void()> onTap;
    QWidget *preview = nullptr;       // fills the preview area (taken over)
    QList<QWidget *> content;         // rows of the content area (taken over)
    QWidget *footer = nullptr;        // none: no footer bar (taken over)
    QWidget *footerLeading = nullptr; // replaces the check box (taken over)
    QColor accentColor = QColor::fromRgba(0xFFA422E1);
    double contentHeight = 80;
    std::optional<UIKitStatus> status;
    bool selectable = false;
    std::optional<bool> selected; // imposed by the owner; none leaves it to the card
    bool isLoading = false;
    bool showStar = false;
    bool starred = false;
    std::function<void()> onStarTap;
};

// The standard portrait grid card: a preview with an optional label chip and star, a content
// area of fixed height and an optional footer bar with a selection mark, status and trailing
// element, on the base card frame. A selectable card selects on a single tap and opens on a
// double tap; otherwise both run onTap.
class UIKitWebPortraitBaseCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebPortraitBaseCard(PortraitBaseCardOptions options, QWidget *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return m_selected; }
    // The owner's rebuild: a value other than none becomes the card's selection.
    void setOwnerSelected(std::optional<bool> selected);
    [[nodiscard]] UIKitWebBaseCard *baseCard() const { return m_base; }
    [[nodiscard]] QWidget *previewArea() const { return m_previewArea; }
    [[nodiscard]] QWidget *footerBar() const { return m_footerBar; }
    [[nodiscard]] QWidget *star() const { return m_star; }
    [[nodiscard]] UIKitWebCardCheckbox *checkbox() const { return m_checkbox; }
    [[nodiscard]] UIKitShimmerLoading *shimmer() const { return m_shimmer; }
    [[nodiscard]] QColor overlayColor() const;
    [[nodiscard]] QColor footerLineColor() const;

private:
    void onSelected();
    void applySelection();

    PortraitBaseCardOptions m_options;
    bool m_selected = false;
    UIKitWebBaseCard *m_base = nullptr;
    QWidget *m_previewArea = nullptr;
    QWidget *m_overlay = nullptr;
    QWidget *m_footerBar = nullptr;
    QWidget *m_star = nullptr;
    UIKitWebCardCheckbox *m_checkbox = nullptr;
    UIKitShimmerLoading *m_shimmer = nullptr;
    UIKitTapRecognizer *m_taps = nullptr;
};

} // namespace kestrum::ui_kit
