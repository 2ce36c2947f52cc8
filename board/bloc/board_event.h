#pragma once

#include "board/components/board_component.h"
#include "board/models/board_transformation.h"
#include "board/models/zoom_pan_rotate.h"

#include <optional>
#include <variant>

namespace board {

// A zoom-and-pan step from a gesture.
struct BoardTransform
{
    ZoomPanRotate step;
};

// The first measurement of the host view.
struct BoardConfigurationObtained
{
    WidgetAndWindowSize widgetAndWindowSize;
    InitialViewPort initialViewPort;
};

// A later measurement of the host view (global rectangle, window size).
struct BoardHostingWidgetRectChanged
{
    QRectF rect;
    QSizeF windowSize;
};

// New components, and optionally a viewport to show.
struct BoardUpdated
{
    BoardComponents components;
    std::optional<BoardViewport> viewport;
};

// Other content: components and, when given, new zoom limits, correction and viewport.
struct BoardReInit
{
    BoardComponents components;
    std::optional<ScaleConfig> scaleConfig;
    std::optional<ViewportCorrection> viewportCorrection;
    std::optional<BoardViewport> viewport;
};

// Show this board rectangle (zoom to a figure, reset the zoom, focus an object).
struct BoardViewportChangeRequested
{
    BoardViewport viewport;
};

using BoardEvent =
    std::variant<BoardTransform, BoardConfigurationObtained, BoardHostingWidgetRectChanged,
                 BoardUpdated, BoardReInit, BoardViewportChangeRequested>;

} // namespace board
