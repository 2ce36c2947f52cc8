#pragma once

#include <QSize>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace halvane {

class RightPanelCubit;

// One piece of a page body in the frame's scroll view. A fill-remaining piece takes at least
// the rest of the visible height and does not scroll on its own; any other piece has its
// natural height and scrolls with the page.
struct BodySliver
{
    QWidget *widget = nullptr;
    bool fillRemaining = false;
};

// The space the body is laid out in: the scroll view's visible width and height.
struct BodyConstraints
{
    double crossAxisExtent = 0;
    double remainingPaintExtent = 0;
};

// How a page's content becomes the pieces of the frame's scroll view. The frame calls the
// builder once, with the frame as context and a panel overlap of 0.
class Body
{
public:
    using SliversBuilder = std::function<std::vector<BodySliver>(QWidget *context, double overlap)>;

    explicit Body(SliversBuilder builder) : m_sliversBuilder(std::move(builder)) {}

    // One piece holding `child` with horizontal padding so that it is at most `maxWidth` wide
    // relative to the whole window (see horizontalPadding).
    [[nodiscard]] static Body fromWidget(bool fillRemaining, QWidget *child,
                                         double maxWidth = std::numeric_limits<double>::infinity());
    // One fill-remaining piece built from the body's constraints.
    [[nodiscard]] static Body fromWidgetWithLayoutConstraints(
        std::function<QWidget *(QWidget *context, const BodyConstraints &)> builder);
    // One fill-remaining piece built from the panel overlap.
    [[nodiscard]] static Body fromWidgetResponsiveToPanelOverlap(
        std::function<QWidget *(QWidget *context, double overlap)> builder);
    // Exactly these pieces, whatever the context.
    [[nodiscard]] static Body fromSlivers(std::vector<BodySliver> slivers);

    [[nodiscard]] std::vector<BodySliver> build(QWidget *context, double overlap) const
    {
        return m_sliversBuilder ? m_sliversBuilder(context, overlap) : std::vector<BodySliver>{};
    }

    // (window width - maxWidth) / 2 on each side, at least 0. The window's width counts, not
    // the width left to the body.
    [[nodiscard]] static double horizontalPadding(double windowWidth, double maxWidth);

private:
    SliversBuilder m_sliversBuilder;
};

// The panel beside the body. Without a cubit the frame creates and owns one.
struct RightPanel
{
    QWidget *content = nullptr;
    double width = 500;
    std::optional<bool> initiallyOpened;
    RightPanelCubit *cubit = nullptr;
};

// The strips at the frame's sides, drawn 51 wide.
struct RightToolbar
{
    QWidget *child = nullptr;
};
struct LeftToolbar
{
    QWidget *child = nullptr;
};

// A header above the body: always shown at its height, or hidden while the page scrolls
// down and shown again on the first scroll up.
struct Header
{
    QWidget *header = nullptr;
    double height = 0;
    bool reactsToScroll = false;

    [[nodiscard]] static Header ignoresScroll(QWidget *header, double height)
    {
        return {header, height, false};
    }
    [[nodiscard]] static Header reactsToScrollOf(QWidget *header, double height)
    {
        return {header, height, true};
    }
};

struct Footer
{
    QWidget *child = nullptr;
};

} // namespace halvane
