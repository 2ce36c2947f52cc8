#include "kestrum_ui_kit/empty/ui_kit_web_grid_view.h"

#include <cmath>

namespace kestrum::ui_kit {

UIKitWebGridView::UIKitWebGridView(QList<QWidget *> children, double itemWidth,
                                   std::optional<double> spacing, double childAspectRatio,
                                   QWidget *parent)
    : QWidget(parent), m_children(std::move(children)), m_maxExtent(std::max(1.0, itemWidth - 4)),
      m_spacing(std::max(0.0, spacing.value_or(4))),
      m_aspect(childAspectRatio > 0 ? childAspectRatio : 1.0)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget *child : std::as_const(m_children))
        child->setParent(this);
}

int UIKitWebGridView::columnsFor(int width) const
{
    return std::max(1,
                    static_cast<int>(std::ceil((width + m_spacing) / (m_maxExtent + m_spacing))));
}

double UIKitWebGridView::tileWidth(int width) const
{
    const int columns = columnsFor(width);
    return std::max(0.0, (width - (columns - 1) * m_spacing) / columns);
}

int UIKitWebGridView::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    const int rows = static_cast<int>((m_children.size() + columns - 1) / columns);
    const double tileHeight = tileWidth(width) / m_aspect;
    return static_cast<int>(std::ceil(rows * tileHeight + std::max(0, rows - 1) * m_spacing));
}

QSize UIKitWebGridView::sizeHint() const
{
    const int width = static_cast<int>(m_maxExtent * 3 + m_spacing * 2);
    return {width, heightForWidth(width)};
}

void UIKitWebGridView::resizeEvent(QResizeEvent *)
{
    const int columns = columnsFor(width());
    const double w = tileWidth(width());
    const double h = w / m_aspect;
    for (int i = 0; i < m_children.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        m_children[i]->setGeometry(static_cast<int>(std::lround(column * (w + m_spacing))),
                                   static_cast<int>(std::lround(row * (h + m_spacing))),
                                   static_cast<int>(std::lround(w)),
                                   static_cast<int>(std::lround(h)));
    }
}

} // namespace kestrum::ui_kit
