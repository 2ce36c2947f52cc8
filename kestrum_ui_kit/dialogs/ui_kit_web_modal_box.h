#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

class UIKitAnimationController;
class UIKitModalBoxEffect;

enum class UIKitWebModalBoxAnimationStyle { none, fast };

struct UIKitWebModalBoxOptions
{
    // None: the card colour. Fully transparent: frosted glass (blur sigma 10, no shadow).
    std::optional<QColor> backgroundColor;
    bool bordered = true;
    UIKitWebModalBoxAnimationStyle animationStyle = UIKitWebModalBoxAnimationStyle::fast;
    // The entrance slides down from above instead of up from below.
    bool slideFromTop = false;
};

// The kit's animated modal box: a rounded (radius 4) surface holding one content widget
// clipped to radius 3, with a 1 px border in #FF2A2A2A (dark) or #FFE8E8E8 (light) when
// bordered; the border alone insets the content. An opaque box casts an elevation-5 shadow; a
// transparent one blurs what lies behind it instead. With the fast style it fades in over 300 ms
// and slides into place over 350 ms from a fifth of its height away, on the clock of its region.
class UIKitWebModalBox final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebModalBox(QWidget *content, UIKitWebModalBoxOptions options, QWidget *parent = nullptr);
    // A bordered or plain box without an entrance animation.
    UIKitWebModalBox(QWidget *content, bool border, std::optional<QColor> color = std::nullopt,
                     QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const { return m_content; }
    // The content's own height at a box width (for boxes without a fixed height).
    [[nodiscard]] int contentHeightFor(int boxWidth) const;

    [[nodiscard]] bool isFrosted() const;
    [[nodiscard]] double shadowElevation() const;
    [[nodiscard]] double opacity() const;
    [[nodiscard]] QPointF slideOffset() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyEntrance(double elapsedMs);
    [[nodiscard]] int borderWidth() const;

    QWidget *m_content;
    UIKitWebModalBoxOptions m_options;
    UIKitModalBoxEffect *m_effect = nullptr;
    UIKitAnimationController *m_entrance = nullptr;
    bool m_entered = false;
};

} // namespace kestrum::ui_kit
