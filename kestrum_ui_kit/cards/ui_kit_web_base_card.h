#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

namespace kestrum::ui_kit {

struct WebBaseCardOptions
{
    bool selected = false;
    bool elevated = false;    // rises (elevation 5) while selected or hovered
    bool interactive = false; // tracks hover and shows the click cursor
    QMargins margin;
    QColor accentColor = QColor::fromRgba(0xFFA422E1);
    double borderRadius = 4;
};

// The common frame of the desktop grid cards: a bordered, rounded box inside a margin that
// takes an accent border while selected or hovered, a tinted fill while selected, and rises
// when elevated. It has no tap handling of its own.
class UIKitWebBaseCard final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebBaseCard(QWidget *child, const WebBaseCardOptions &options, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_options.selected; }
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] double elevation() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] QWidget *child() const { return m_child; }
    // Hover report of the detector: ignored unless interactive.
    void onHover(bool hovered);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child;
    WebBaseCardOptions m_options;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
