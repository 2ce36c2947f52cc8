// The multi-thumb slider: snapping, neighbour stops and dragging.

#include "kestrum_ui_kit/inputs/ks_multi_thumb_slider.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using kestrum::ui_kit::KsMultiThumbSlider;

TEST(KsMultiThumbSlider, ThumbsSnapAndStopAtTheirNeighbours)
{
    KsMultiThumbSlider slider;
    slider.setDivisions(100);
    slider.setValues({0.1, 0.3, 0.5, 1.0});
    QSignalSpy changes(&slider, &KsMultiThumbSlider::valuesChanged);
    struct Case
    {
        const char *name;
        int thumb;
        double target;
        double expected;
    };
    const Case cases[] = {
        {"snaps to the divisions", 1, 0.2345, 0.23},
        {"stops at the next thumb", 1, 0.8, 0.5},
        {"stops at the previous thumb", 2, 0.0, 0.5},
        {"stops at zero", 0, -1, 0.0},
        {"stops at one", 3, 2, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        slider.moveThumb(c.thumb, c.target);
        EXPECT_DOUBLE_EQ(slider.values()[std::size_t(c.thumb)], c.expected);
        EXPECT_TRUE(std::is_sorted(slider.values().begin(), slider.values().end()));
    }
    // Moves that change nothing are not reported: "stops at the previous thumb" left 2 at 0.5
    // where 1 already was, and thumb 3 was already at one.
    EXPECT_EQ(changes.count(), 3);
}

TEST(KsMultiThumbSlider, DraggingMovesTheNearestThumb)
{
    KsMultiThumbSlider slider;
    slider.resize(212, slider.sizeHint().height());
    slider.setDivisions(100);
    slider.setValues({0.2, 0.6});
    const QPoint start = slider.thumbCenter(1).toPoint();
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(6 + 0.9 * 200, start.y()),
                     QPointF(6 + 0.9 * 200, start.y()), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier,
                        QPoint(int(6 + 0.9 * 200), start.y()));
    EXPECT_DOUBLE_EQ(slider.values()[0], 0.2);
    EXPECT_NEAR(slider.values()[1], 0.9, 1e-9);
}
