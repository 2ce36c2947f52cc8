#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QMargins>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

class UIKitAnimationController;
class UIKitChip;
class UIKitTooltip;

struct StatusIndicatorOptions
{
    UIKitStatus status = UIKitStatus::none;
    double size = 12.8; // symbol size s; the badge is 1.5 s across
    bool asChip = false;
    std::optional<QMargins> chipPadding; // none: no inner padding
};

// The state of a project, item or task as a small round badge (a spinning ring for waiting or
// running states, a cut-out symbol otherwise) or as a labelled pill, with the status name in a
// tooltip. The status none shows nothing and takes no space.
class UIKitWebStatusIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebStatusIndicator(const StatusIndicatorOptions &options,
                                     QWidget *parent = nullptr);

    [[nodiscard]] UIKitStatus status() const { return m_options.status; }
    [[nodiscard]] bool isRing() const { return isRingStatus(m_options.status); }
    [[nodiscard]] UIKitChip *chip() const { return m_chip; }
    [[nodiscard]] UIKitTooltip *tooltip() const { return m_tooltip; }
    // Track colour of the ring: the status colour darkened by 25 % in dark mode, lightened by
    // 50 % in light mode.
    [[nodiscard]] QColor trackColor() const;
    [[nodiscard]] QSize sizeHint() const override;

    // The status name shown in the tooltip and the pill ("live" for active, "Error" for error;
    // empty for none).
    [[nodiscard]] static QString label(UIKitStatus status);
    [[nodiscard]] static char32_t glyph(UIKitStatus status);
    [[nodiscard]] static bool isRingStatus(UIKitStatus status);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    StatusIndicatorOptions m_options;
    UIKitChip *m_chip = nullptr;
    UIKitTooltip *m_tooltip = nullptr;
    UIKitAnimationController *m_spin = nullptr;
};

} // namespace kestrum::ui_kit
