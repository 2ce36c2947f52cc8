#include "board/view/board_view.h"

#include "board_view_test_support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace board {
namespace {

// Counts its paints; components of one id are equal.
class PaintCountingComponent final : public BoardComponent
{
public:
    PaintCountingComponent(int id, std::shared_ptr<int> paints, double layer = 0)
        : BoardComponent(layer), m_id(id), m_paints(std::move(paints))
    {}
    [[nodiscard]] bool equals(const BoardComponent &other) const override
    {
        return BoardComponent::equals(other) &&
               static_cast<const PaintCountingComponent &>(other).m_id == m_id;
    }
    void paint(QPainter &painter, const BoardPaintContext &) const override
    {
        ++*m_paints;
        painter.fillRect(QRectF(m_id * 10, 0, 8, 8), Qt::red);
    }

private:
    int m_id;
    std::shared_ptr<int> m_paints;
};

TEST(BoardViewPaintedPrefix, AnUpdateRepaintsOnlyFromTheFirstChangedComponentUntilTheBoardMoves)
{
    auto still = std::make_shared<int>(0);
    auto moving = std::make_shared<int>(0);
    const auto components = [&](int movingId) {
        return BoardComponents{std::make_shared<PaintCountingComponent>(1, still),
                               std::make_shared<PaintCountingComponent>(2, still),
                               std::make_shared<PaintCountingComponent>(movingId, moving)};
    };
    BoardBloc bloc(components(3));
    auto host = test_support::makeBoardTestHostFromBloc(bloc);
    ASSERT_TRUE(test_support::showBoardTestHost(host, QSize(200, 200)));
    host.view->repaint();

    // The first step paints the still components once more, into the kept image.
    bloc.add(BoardUpdated{components(4), std::nullopt});
    testing_support::processEvents();
    host.view->repaint();
    const int stillAfterFirstStep = *still;
    for (int step = 5; step < 10; ++step) {
        bloc.add(BoardUpdated{components(step), std::nullopt});
        testing_support::processEvents();
        host.view->repaint();
    }
    EXPECT_EQ(*still, stillAfterFirstStep);
    const QImage shown = host.view->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(host.screenOf({15, 4}).toPoint())), QColor(Qt::red));

    // Moving the board paints everything again.
    test_support::zoomBoardAboutOrigin(bloc, 1.5);
    host.view->repaint();
    EXPECT_GT(*still, stillAfterFirstStep);
}

} // namespace
} // namespace board
