#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

struct UIKitChipOptions
{
    QString text;
    UIKitIcon icon;
    QMargins margin;
    std::optional<QColor> color;
    std::function<void()> onTap;
    std::optional<QMargins> padding;    // none: 4 horizontal, 2 vertical
    std::optional<double> borderRadius; // none: a pill
    bool outlined = false;
    std::optional<QColor> textColor;
    std::optional<TextStyle> textStyle; // none: ksLabelThin
    bool showBorder = false;
    std::optional<QColor> borderColor;
    std::optional<double> maxWidth;
};

// A small pill label with an optional leading glyph; coloured fill, or coloured content when
// outlined. A tap action makes it clickable.
class UIKitChip final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitChip(UIKitChipOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QColor contentColor() const;
    [[nodiscard]] QColor fillColor() const;
    // Transparent when no border is drawn.
    [[nodiscard]] QColor borderColor() const;
    // The label as drawn at the current width (elided when it does not fit).
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr double kGlyphSize = 12.8;
    static constexpr double kGlyphSpace = 18.8;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] TextStyle style() const;
    [[nodiscard]] QMargins padding() const;
    [[nodiscard]] double labelWidthLimit(int chipWidth) const;

    UIKitChipOptions m_options;
};

} // namespace kestrum::ui_kit
