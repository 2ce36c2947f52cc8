#pragma once

#include "halvane/frame/frame_environment.h"

#include <QPointer>
#include <QWidget>

namespace halvane::frame {

// Opens the global search dialog: a compact magnifying-glass button, or the wide search box
// (30 % of the window's width, at most 600) with its "Ctrl + K" hint.
class ToolbarSearchButton final : public QWidget
{
    Q_OBJECT

public:
    ToolbarSearchButton(const FrameEnvironment &env, std::optional<QString> extraParams,
                        bool expanded, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    void open();

    // The wide box's width for a window width.
    [[nodiscard]] static double wideWidthFor(double windowWidth);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyWidth();

    FrameEnvironment m_env;
    std::optional<QString> m_extraParams;
    bool m_expanded;
    bool m_hovered = false;
    bool m_focusRequested = false;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace halvane::frame
