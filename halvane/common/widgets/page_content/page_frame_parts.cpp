#include "halvane/common/widgets/page_content/page_frame_parts.h"

#include "halvane/common/widgets/page_content/body_width_box.h"

#include <QAbstractScrollArea>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace halvane {

double Body::horizontalPadding(double windowWidth, double maxWidth)
{
    if (!std::isfinite(maxWidth) || !std::isfinite(windowWidth))
        return 0;
    return std::max(0.0, (windowWidth - maxWidth) / 2);
}

Body Body::fromWidget(bool fillRemaining, QWidget *child, double maxWidth)
{
    return Body([fillRemaining, child, maxWidth](QWidget *, double) {
        return std::vector<BodySliver>{{new BodyWidthBox(child, maxWidth), fillRemaining}};
    });
}

Body Body::fromWidgetWithLayoutConstraints(
    std::function<QWidget *(QWidget *, const BodyConstraints &)> builder)
{
    return Body([builder = std::move(builder)](QWidget *context, double) {
        BodyConstraints constraints;
        if (context) {
            const QScrollArea *area = context->findChild<QScrollArea *>();
            const QSize size = area ? area->viewport()->size() : context->size();
            constraints = {static_cast<double>(size.width()), static_cast<double>(size.height())};
        }
        return std::vector<BodySliver>{{builder(context, constraints), true}};
    });
}

Body Body::fromWidgetResponsiveToPanelOverlap(std::function<QWidget *(QWidget *, double)> builder)
{
    return Body([builder = std::move(builder)](QWidget *context, double overlap) {
        return std::vector<BodySliver>{{builder(context, overlap), true}};
    });
}

Body Body::fromSlivers(std::vector<BodySliver> slivers)
{
    return Body([slivers = std::move(slivers)](QWidget *, double) { return slivers; });
}

} // namespace halvane
