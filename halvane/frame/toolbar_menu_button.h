#pragma once

#include "halvane/frame/frame_environment.h"

#include <QWidget>

namespace halvane::frame {

// The product mark with a down chevron at the toolbar's left end. Hovering opens the left
// navigation and leaving closes it; a tap flips a process-wide flag and sends the matching
// request. Building a button resets the flag to whether the navigation holder is closed, so
// the first tap after a build closes the menu and the next one opens it.
class ToolbarMenuButton final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarMenuButton(const FrameEnvironment &env, QWidget *parent = nullptr);

    void tap();
    [[nodiscard]] static bool closedFlag();

    [[nodiscard]] QSize sizeHint() const override { return {60, 51}; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    FrameEnvironment m_env;
    bool m_hovered = false;
};

} // namespace halvane::frame
