#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace halvane {

class RightPanelCubit;

// The grip over the right panel's left edge: 4 pixels wide, 2 in from the edge, with the
// left-right resize cursor. A horizontal drag changes the panel width by the negated
// horizontal movement, so dragging to the left widens the panel.
class PanelResizeStrip final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 4;
    static constexpr int kInset = 2;

    PanelResizeStrip(RightPanelCubit *cubit, QWidget *panel);

    // Places the strip over the panel's left edge at the panel's full height.
    void place();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<RightPanelCubit> m_cubit;
    std::optional<double> m_lastGlobalX;
};

} // namespace halvane
