#pragma once

#include "board/bloc/board_event.h"
#include "board/bloc/board_state.h"

#include "kestrum_core/state/bloc.h"

#include <memory>
#include <optional>

namespace board {

class BoardBloc;

// Turns pinch, drag and wheel input into zoom-and-pan steps of its board.
class BoardTransformationListenerDelegate final
{
public:
    BoardTransformationListenerDelegate(BoardBloc &bloc, bool zoomSupported);

    [[nodiscard]] bool zoomSupported() const { return m_zoomSupported; }
    [[nodiscard]] bool panSupported() const { return true; }

    void onScaleStart();
    // Offsets in screen space; scale is the gesture's cumulative scale since it started.
    void onScaleUpdate(const QPointF &focalPointDelta, const QPointF &localFocalPoint,
                       double scale);
    // A wheel step: scrollDeltaY > 0 scrolls down (zooms out); globalPosition in window space.
    void onPointerScroll(double scrollDeltaY, const QPointF &globalPosition);

private:
    BoardBloc &m_bloc;
    bool m_zoomSupported;
    double m_lastScale = 1.0;
};

// The state holder of one board: its components, zoom limits, viewport correction and the
// current transformation, which changes nowhere else.
class BoardBloc final : public kestrum::core::Bloc<BoardEvent, BoardState>
{
public:
    BoardBloc(BoardComponents components = {}, ScaleConfig scaleConfig = {},
              ViewportCorrection viewportCorrection = noViewportCorrection(),
              bool zoomSupported = true, QObject *parent = nullptr);
    ~BoardBloc() override;

    [[nodiscard]] const BoardTransformationListenerDelegate &delegate() const
    {
        return *m_delegate;
    }
    [[nodiscard]] bool zoomSupported() const { return m_delegate->zoomSupported(); }
    [[nodiscard]] const BoardComponents &components() const { return m_components; }

    void onScaleStart() { m_delegate->onScaleStart(); }
    void onScaleUpdate(const QPointF &focalPointDelta, const QPointF &localFocalPoint, double scale)
    {
        m_delegate->onScaleUpdate(focalPointDelta, localFocalPoint, scale);
    }
    void onPointerScroll(double scrollDeltaY, const QPointF &globalPosition)
    {
        m_delegate->onPointerScroll(scrollDeltaY, globalPosition);
    }

    // The transformation that shows `rect` centred, with a one-percent margin along its tighter
    // axis, in a host view of the stored size; absent for a rectangle with one empty side.
    [[nodiscard]] std::optional<BoardTransformation>
    transformationForViewport(const QRectF &rect) const;

private:
    using Emit = kestrum::core::Emitter<BoardState>;

    void onTransform(const BoardTransform &event, Emit emit);
    void onConfigurationObtained(const BoardConfigurationObtained &event, Emit emit);
    void onHostRectChanged(const BoardHostingWidgetRectChanged &event, Emit emit);
    void onUpdated(const BoardUpdated &event, Emit emit);
    void onReInit(const BoardReInit &event, Emit emit);
    void onViewportChangeRequested(const BoardViewportChangeRequested &event, Emit emit);

    [[nodiscard]] QRectF initialViewportRect(const InitialViewPort &initial) const;
    [[nodiscard]] Eigen::Matrix4d fixScale(const Eigen::Matrix4d &matrix,
                                           const ZoomPanRotate &step) const;

    BoardComponents m_components;
    ScaleConfig m_scaleConfig;
    ViewportCorrection m_viewportCorrection;
    WidgetAndWindowSize m_widgetAndWindowSize;
    std::unique_ptr<BoardTransformationListenerDelegate> m_delegate;
    std::optional<BoardViewport> m_pendingViewport;
};

} // namespace board
