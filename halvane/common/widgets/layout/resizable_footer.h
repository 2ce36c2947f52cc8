#pragma once

#include <QWidget>

namespace halvane {

// A footer whose height the user drags at its top edge (the recording viewer's timeline).
// The held height survives the available space shrinking: the shown height is clamped, and
// the next drag starts from the held height.
class ResizableFooter final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDragStripHeight = 8;
    static constexpr int kLineHeight = 2;

    ResizableFooter(QWidget *timeline, double initialHeight, double minHeight,
                    QWidget *parent = nullptr);

    // 0.55 of the available height; twice the initial height when that is not a positive
    // finite number; never below the minimum.
    [[nodiscard]] static double maxHeightFor(double availableHeight, double initialHeight,
                                             double minHeight);

    [[nodiscard]] double heldHeight() const { return m_heldHeight; }
    [[nodiscard]] double shownHeight() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    // Dragging up (negative delta) makes the footer taller.
    void dragBy(double deltaY);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    [[nodiscard]] double availableHeight() const;
    void applyHeight();

    QWidget *m_timeline;
    QWidget *m_dragStrip;
    double m_initialHeight;
    double m_minHeight;
    double m_heldHeight;
    bool m_hovered = false;
    double m_lastDragY = 0;
    bool m_dragging = false;
};

} // namespace halvane
