#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitTooltip;

struct UIKitWebTextButtonOptions
{
    QString text;
    TextStyle style;
    Qt::Alignment textAlign = Qt::AlignHCenter;
    std::function<void()> onPressed; // none: not clickable, no hover colour
    bool underlineOnHover = false;
    QColor hoverColor = QColor::fromRgba(0xFFA422E1);
    std::optional<QColor> iconColor;
    std::optional<QString> tooltip;
    UIKitIcon icon;
    std::optional<double> iconSize; // none: 16
    int maxLines = 4;
};

// A text link with an optional leading icon that takes the hover colour (and optionally an
// underline) while hovered.
class UIKitWebTextButton final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebTextButton(UIKitWebTextButtonOptions options, QWidget *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isActiveHover() const { return m_hovered && m_options.onPressed; }
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] bool isUnderlined() const { return m_hovered && m_options.underlineOnHover; }
    [[nodiscard]] double iconGap() const;
    [[nodiscard]] QStringList shownLines() const;
    [[nodiscard]] UIKitTooltip *tooltip() const { return m_tooltip; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] double iconSize() const;
    [[nodiscard]] double leading() const;
    [[nodiscard]] QFont font() const;
    [[nodiscard]] QStringList linesAt(int width) const;

    UIKitWebTextButtonOptions m_options;
    UIKitTooltip *m_tooltip = nullptr;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
