#pragma once

#include "annotation_editor/common/figure_attributes.h"
#include "annotation_editor/editor/figure.h"

#include "kestrum_common/utils/geometry_rect.h"

#include <memory>
#include <optional>

namespace annotation_editor {

class PolygonFigure;

// A box on an image held as a polygon figure whose bounding rectangle is the box; the box
// itself is absent until one is drawn. The general form that pages build from stored boxes.
class PolygonBasedBoxFigure : public Figure, public FigureWithAttributes
{
public:
    PolygonBasedBoxFigure(QString uid, std::shared_ptr<const PolygonFigure> polygonFigure,
                          std::optional<kestrum::common::DoubleRect> box,
                          PolygonFigureBasedBoxFigureAttributes attributes);

    [[nodiscard]] const PolygonFigure &polygonFigure() const { return *m_polygonFigure; }
    [[nodiscard]] const std::optional<kestrum::common::DoubleRect> &box() const { return m_box; }
    [[nodiscard]] const PolygonFigureBasedBoxFigureAttributes &attributes() const
    {
        return m_attributes;
    }
    [[nodiscard]] const FigureAttributes &figureAttributes() const override { return m_attributes; }
    [[nodiscard]] bool equals(const Figure &other) const override;
    [[nodiscard]] bool isValid() const override { return m_box.has_value(); }

private:
    std::shared_ptr<const PolygonFigure> m_polygonFigure;
    std::optional<kestrum::common::DoubleRect> m_box;
    PolygonFigureBasedBoxFigureAttributes m_attributes;
};

// The box the box tool edits.
class BoxFigure final : public PolygonBasedBoxFigure
{
public:
    using PolygonBasedBoxFigure::PolygonBasedBoxFigure;
};

} // namespace annotation_editor
