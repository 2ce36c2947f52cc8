#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_press_tracker.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>

namespace kestrum::ui_kit {

class UIKitAnimationController;

// Geometry and colours of a push button surface.
struct PushButtonStyle
{
    QColor color;
    std::optional<QColor> borderColor; // none: the fill colour
    bool showBorder = false;
    double width = std::numeric_limits<double>::infinity();
    double height = 48;
    bool animatePress = true;
    double borderRadius = 4; // 9999 gives a pill
    std::optional<double> progress;
    bool fitContent = false;
};

// What the push button shows in its middle: an icon alone, or a label with optional leading
// and trailing icons. Empty content draws nothing (and takes no padding).
struct PushButtonContent
{
    QString text;
    TextStyle textStyle;
    QColor color;
    UIKitIcon icon;
    UIKitIcon leadingIcon;
    UIKitIcon trailingIcon;
    double iconSize = 16;
    double gap = 8;
    double horizontalPadding = 0;

    [[nodiscard]] bool isEmpty() const { return text.isEmpty() && icon.isNull(); }
};

// The common body of the kit's text buttons: a rounded, filled, optionally bordered surface
// that sinks while pressed and calls its action only when the sink has finished (never after a
// cancelled press). Without an action it is inert and shows the not-allowed cursor.
//
//   +-- width (or content + 2 x padding with fitContent) ---+
//   | 1 px inset (opaque fill) | padding | content | padding |  height
//   +-------------------------------------------------------+
class UIKitPushButton : public QWidget
{
    Q_OBJECT

public:
    UIKitPushButton(QWidget *parent, const PushButtonStyle &style, PushButtonContent content = {});
    ~UIKitPushButton() override;

    void setStyle(const PushButtonStyle &style);
    void setContent(const PushButtonContent &content);
    void setOnPressed(std::function<void()> onPressed);
    [[nodiscard]] bool isInteractive() const { return static_cast<bool>(m_onPressed); }
    [[nodiscard]] const PushButtonStyle &buttonStyle() const { return m_style; }
    [[nodiscard]] const PushButtonContent &content() const { return m_content; }
    // Vertical offset of the surface: 0 at rest, 4 fully pressed.
    [[nodiscard]] double pressOffset() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    [[nodiscard]] double contentWidth() const;
    void paintContent(QPainter &painter, const QRectF &area) const;

    PushButtonStyle m_style;
    PushButtonContent m_content;
    std::function<void()> m_onPressed;
    UIKitAnimationController *m_press = nullptr;
    UIKitPressSink m_sink;
    UIKitPressTracker m_tracker;
};

} // namespace kestrum::ui_kit
