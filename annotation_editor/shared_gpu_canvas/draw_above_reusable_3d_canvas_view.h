#pragma once

#include "kestrum_core/state/state_holder.h"

#include <QPointer>
#include <QWidget>

namespace board {
class BoardBloc;
}

namespace annotation_editor {

// Keeps a view above the 3D drawing of a reusable canvas. The 3D areas are ordinary widgets,
// so the child is laid out and painted in place; the wrapper only keeps itself on top of its
// siblings (a GL surface among them included).
class DrawAboveReusable3dCanvasView : public QWidget
{
    Q_OBJECT

public:
    DrawAboveReusable3dCanvasView(QWidget *child, const QString &debugLabel,
                                  QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
};

// Content of a 2D board drawn above the 3D canvas that follows the board's zoom. Its place
// and size already follow the board (the board lays its widgets out through its matrix);
// widgets take no scale transform, so the wrapper hands the board's zoom to its child, which
// draws with it: boardScaleFor(this) in its paint, and a repaint on boardScaleChanged (the
// wrapper also repaints its child itself). The board must outlive the wrapper.
class DrawAboveReusableWhenInBoardCanvasView final : public DrawAboveReusable3dCanvasView
{
    Q_OBJECT

public:
    DrawAboveReusableWhenInBoardCanvasView(board::BoardBloc &board, QWidget *child,
                                           const QString &debugLabel, QWidget *parent = nullptr);
    ~DrawAboveReusableWhenInBoardCanvasView() override;

    // The largest scale on any axis of the ready board's matrix; 1 while it is not ready.
    [[nodiscard]] double boardScale() const { return m_boardScale; }
    // The board scale of the nearest wrapper at or above the widget; 1 outside any.
    [[nodiscard]] static double boardScaleFor(const QWidget *widget);

Q_SIGNALS:
    void boardScaleChanged(double scale);

private:
    void setBoardScale(double scale);

    QPointer<QWidget> m_child;
    double m_boardScale = 1.0;
    kestrum::core::Subscription m_boardSubscription;
};

} // namespace annotation_editor
