#pragma once

#include "board/bloc/board_bloc.h"
#include "board/view/board_view.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/test_helpers.h"

#include <QPalette>
#include <QWidget>

#include <memory>

namespace board::test_support {

// A themed window of the given size whose only child is the board, filling it.
struct BoardTestHost
{
    std::unique_ptr<QWidget> window;
    BoardView *view = nullptr;

    [[nodiscard]] BoardBloc &bloc() const { return view->bloc(); }
    [[nodiscard]] const BoardTransformation &transformation() const
    {
        static const BoardTransformation none;
        const BoardTransformation *current = transformationOf(view->bloc().state());
        return current ? *current : none;
    }
    [[nodiscard]] QPointF screenOf(QPointF boardPoint) const
    {
        return toOffset(transformation().toScreenVector(coordinatesToVector4(boardPoint)));
    }
};

inline void installBoardTestTheme(QWidget &window, bool dark)
{
    kestrum::ui_kit::UIKitTheme::install(&window,
                                         dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                              : kestrum::ui_kit::UIKitTheme::getLightTheme());
    window.setAutoFillBackground(true);
}

// Shows the window and waits until the board has measured itself.
inline bool showBoardTestHost(BoardTestHost &host, QSize size, bool dark = false)
{
    installBoardTestTheme(*host.window, dark);
    host.window->resize(size);
    host.view->setGeometry(QRect(QPoint(0, 0), size));
    host.window->show();
    return testing_support::waitUntil(
        [&] { return std::holds_alternative<BoardReady>(host.view->bloc().state()); });
}

inline BoardTestHost makeBoardTestHost(BoardViewOptions options)
{
    BoardTestHost host;
    host.window = std::make_unique<QWidget>();
    host.view = new BoardView(std::move(options), host.window.get());
    return host;
}

inline BoardTestHost makeBoardTestHostFromBloc(BoardBloc &bloc, BoardViewOptions options = {})
{
    BoardTestHost host;
    host.window = std::make_unique<QWidget>();
    host.view = new BoardView(bloc, std::move(options), host.window.get());
    return host;
}

// Scales the board about its origin by a step (exact factors, unlike a fitted viewport).
inline void zoomBoardAboutOrigin(BoardBloc &bloc, double factor)
{
    ZoomPanRotateParams step;
    step.scale = factor;
    step.focalPoint = Eigen::Vector4d(0, 0, 0, 1);
    bloc.add(BoardTransform{ZoomPanRotate(step)});
    testing_support::processEvents();
}

} // namespace board::test_support
