// One polygon vertex dragged over an image with 2,000 polygons: every step rebuilds all editor
// board components from the new canvas content (as the mapper does on each content change)
// and repaints the board view (1000 x 750, showing a 4000 x 3000 image) through its paint event.
#include "annotation_editor/editor/widgets/board_components/editor_to_board_components_mapper.h"
#include "annotation_editor/editor/widgets/canvas/editor_canvas_content.h"
#include "annotation_editor/tools/polygon/polygon_figure.h"

#include "board/bloc/board_bloc.h"
#include "board/view/board_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kMappingBenchPolygonCount = 2000;
constexpr int kMappingBenchVertexCount = 8;

annotation_editor::FigurePtr mappingBenchPolygon(const QString &uid,
                                                 const std::vector<kestrum::common::Point2d> &ring)
{
    annotation_editor::PolygonFigureAttributes attributes;
    attributes.stroke = {QColor(40, 160, 240), annotation_editor::ScreenSize{2}};
    attributes.fill = annotation_editor::FillAttributes{QColor(40, 160, 240, 60)};
    return annotation_editor::FigurePtr(std::make_shared<annotation_editor::PolygonFigure>(
        uid, kestrum::common::Polyline2d::fromVerticesPositionsList(true, ring), attributes));
}

std::vector<kestrum::common::Point2d> mappingBenchRing(std::mt19937 &random)
{
    std::uniform_real_distribution<double> x(0, 3900);
    std::uniform_real_distribution<double> y(0, 2900);
    const kestrum::common::Point2d centre{x(random) + 50, y(random) + 50};
    std::vector<kestrum::common::Point2d> ring;
    for (int i = 0; i < kMappingBenchVertexCount; ++i) {
        const double angle = 2 * M_PI * i / kMappingBenchVertexCount;
        ring.push_back({centre.x + 40 * std::cos(angle), centre.y + 30 * std::sin(angle)});
    }
    return ring;
}

void BM_PolygonVertexDragRebuildAndRepaint(benchmark::State &state)
{
    std::mt19937 random(7);
    std::vector<annotation_editor::FigurePtr> figures;
    for (int i = 0; i < kMappingBenchPolygonCount; ++i)
        figures.push_back(mappingBenchPolygon(QString::number(i), mappingBenchRing(random)));
    std::vector<kestrum::common::Point2d> activeRing = mappingBenchRing(random);

    annotation_editor::EditorCanvasContent content;
    content.figures = annotation_editor::FigureList(figures);
    content.nonSelectedStateCorrections = annotation_editor::NonSelectedStateCorrections(0.6, {});
    const auto theme = annotation_editor::AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    const annotation_editor::CoordinatesProcessorPtr processor =
        std::make_shared<annotation_editor::NoOpCoordinatesProcessor>();

    QImage image(4000, 3000, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(90, 90, 90));
    const board::BoardComponentPtr imageComponent =
        std::make_shared<annotation_editor::TransformablePreLoadedImageComponent>(image);
    board::BoardBloc bloc;
    QWidget window;
    board::BoardView *view =
        annotation_editor::EditorToBoardComponentsMapper::createBoardView(bloc, &window);
    window.resize(1000, 750);
    view->setGeometry(0, 0, 1000, 750);
    bloc.add(board::BoardUpdated{{imageComponent}, std::nullopt});
    window.show();
    QElapsedTimer waiting;
    waiting.start();
    while (!std::holds_alternative<board::BoardReady>(bloc.state()) && waiting.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!std::holds_alternative<board::BoardReady>(bloc.state())) {
        state.SkipWithError("the board was not measured");
        return;
    }

    const auto step = [&](int index) {
        activeRing[0].x += (index % 2 == 0) ? 1.0 : -1.0;
        content.activeFigure = mappingBenchPolygon(QStringLiteral("active"), activeRing);
        board::BoardComponents components =
            annotation_editor::EditorToBoardComponentsMapper::createEditorBoardComponents(
                {theme, processor, nullptr, &bloc, nullptr}, content);
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(components.data());
            return;
        }
        components.insert(components.begin(), imageComponent);
        bloc.add(board::BoardUpdated{std::move(components), std::nullopt});
        QCoreApplication::processEvents();
        if (state.range(0) == 2)
            return;
        view->repaint();
    };
    // The drag's first two steps paint the figures that stay still once, then keep them.
    step(0);
    step(1);
    int index = 2;
    for (auto _ : state)
        step(index++);
    state.counters["components"] = static_cast<double>(kMappingBenchPolygonCount + 2);
}
// Argument 0: the rebuild alone; 2: the rebuild and the board update; 1: the rebuild, the
// board update and the repaint.
BENCHMARK(BM_PolygonVertexDragRebuildAndRepaint)
    ->Arg(0)
    ->Arg(2)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
