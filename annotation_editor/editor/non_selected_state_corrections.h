#pragma once

#include "annotation_editor/editor/figure.h"

#include <QBrush>
#include <QColor>
#include <QPen>

#include <optional>
#include <set>

namespace annotation_editor {

// How figures other than the one being edited are drawn: their colours' alpha is multiplied
// by `extraOpacityModifier`, and figures of the hidden types are not drawn at all.
class NonSelectedStateCorrections
{
public:
    NonSelectedStateCorrections() = default;
    NonSelectedStateCorrections(double extraOpacityModifier, std::set<FigureType> hiddenFigureTypes)
        : m_extraOpacityModifier(extraOpacityModifier),
          m_hiddenFigureTypes(std::move(hiddenFigureTypes))
    {}

    [[nodiscard]] double extraOpacityModifier() const { return m_extraOpacityModifier; }
    [[nodiscard]] const std::set<FigureType> &hiddenFigureTypes() const
    {
        return m_hiddenFigureTypes;
    }
    [[nodiscard]] bool isFigureTypeVisible(FigureType type) const
    {
        return !m_hiddenFigureTypes.contains(type);
    }

    // With the factor exactly 1.0 the paint is returned unchanged; otherwise its colour keeps
    // red, green and blue and its alpha is multiplied by the factor.
    [[nodiscard]] QColor applyToColor(const QColor &color) const;
    [[nodiscard]] QPen applyToPaint(const QPen &pen) const;
    [[nodiscard]] QBrush applyToPaint(const QBrush &brush) const;

    [[nodiscard]] NonSelectedStateCorrections
    copyWith(std::optional<double> extraOpacityModifier,
             std::optional<std::set<FigureType>> hiddenFigureTypes) const;

    bool operator==(const NonSelectedStateCorrections &) const = default;

private:
    double m_extraOpacityModifier = 1.0;
    std::set<FigureType> m_hiddenFigureTypes;
};

} // namespace annotation_editor
