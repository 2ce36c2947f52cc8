#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

namespace halvane::frame {

// Marks the window that holds a board's ready content: it only holds its child. A 3D canvas
// inside looks up the nearest marker above it and clips its viewport to the marker's
// rectangle on screen, so a canvas larger than its window never draws over its neighbours.
class BoardReadyStateWindowMarkerView final : public QWidget
{
    Q_OBJECT

public:
    explicit BoardReadyStateWindowMarkerView(QWidget *child, QWidget *parent = nullptr);

    // The marker's rectangle in global (screen) coordinates.
    [[nodiscard]] QRect globalRect() const;

    // The nearest marker among the widget's ancestors (the widget itself included); null when
    // the widget lies in no marked window.
    [[nodiscard]] static BoardReadyStateWindowMarkerView *nearestAbove(const QWidget *widget);

    // The part of the canvas that its window shows, in the canvas's own coordinates: the
    // canvas rectangle clipped to the nearest marker's; the whole canvas without a marker, and
    // an empty rectangle when the two do not meet.
    [[nodiscard]] static QRect visibleViewport(const QWidget *canvas);
};

} // namespace halvane::frame
