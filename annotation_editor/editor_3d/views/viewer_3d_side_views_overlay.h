#pragma once

#include <QWidget>

namespace annotation_editor {

// The frame of the side-view column the cameras manager lays out at the right of the primary
// view: a vertical line at 0.7 of the width, three lines closing the three views (each 0.9 / 3
// of the height) and their labels "Left", "Rear", "Top". Lets pointers through.
class Viewer3dSideViewsOverlay final : public QWidget
{
public:
    static constexpr double kPrimaryWidthFraction = 0.7;
    static constexpr double kSideViewsHeightFraction = 0.9;

    explicit Viewer3dSideViewsOverlay(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace annotation_editor
