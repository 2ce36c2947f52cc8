#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitPaintLayer;
class UIKitShimmerLoading;
class UIKitTapRecognizer;

struct UIKitWebImageCardHeaderTextConfig
{
    QString text;
    QColor color;
};

struct WebImageCardOptions
{
    QWidget *image = nullptr; // the preview (taken over)
    bool coverFit = false;    // fill the card; otherwise fitted inside with an inset of 4
    bool isLoading = false;
    bool selected = false;
    std::optional<UIKitWebImageCardHeaderTextConfig> headerTextConfig;
    QString caption;
    UIKitStatus status = UIKitStatus::none;
    // Replaces the status mark when it returns a widget.
    std::function<QWidget *(QWidget *parent)> bottomLeftBuilder;
    std::function<void()> onTap;
    std::function<void()> onDoubleTap;
};

// The grid cell of item, object, sequence and recording grids: a preview with a caption strip,
// a status mark (or the owner's element) at the bottom-left, an optional lower-case header chip,
// a purple frame and tint while selected, a veil while hovered, and a loading shimmer.
class UIKitWebImageCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebImageCard(WebImageCardOptions options, QWidget *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    // The inset of the preview from the card's edge: 4 unless cover-fitted, plus 4 when selected.
    [[nodiscard]] int imageInset() const;
    [[nodiscard]] QColor veilColor() const;
    [[nodiscard]] QWidget *bottomLeft() const { return m_bottomLeft; }
    [[nodiscard]] QWidget *headerChip() const { return m_headerChip; }
    [[nodiscard]] QWidget *captionStrip() const { return m_caption; }
    [[nodiscard]] UIKitShimmerLoading *shimmer() const { return m_shimmer; }
    [[nodiscard]] QWidget *stack() const { return m_stack; }
    void onHover(bool hovered);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutStack();

    WebImageCardOptions m_options;
    QWidget *m_stack = nullptr;
    QWidget *m_frame = nullptr;
    UIKitPaintLayer *m_veil = nullptr;
    QWidget *m_bottomLeft = nullptr;
    QWidget *m_caption = nullptr;
    QWidget *m_headerChip = nullptr;
    UIKitPaintLayer *m_tint = nullptr;
    UIKitShimmerLoading *m_shimmer = nullptr;
    UIKitTapRecognizer *m_taps = nullptr;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
