#include "annotation_editor/editor/non_selected_state_corrections.h"

namespace annotation_editor {

QColor NonSelectedStateCorrections::applyToColor(const QColor &color) const
{
    if (m_extraOpacityModifier == 1.0)
        return color;
    QColor corrected = color;
    corrected.setAlphaF(static_cast<float>(color.alphaF() * m_extraOpacityModifier));
    return corrected;
}

QPen NonSelectedStateCorrections::applyToPaint(const QPen &pen) const
{
    if (m_extraOpacityModifier == 1.0)
        return pen;
    QPen corrected = pen;
    corrected.setColor(applyToColor(pen.color()));
    return corrected;
}

QBrush NonSelectedStateCorrections::applyToPaint(const QBrush &brush) const
{
    if (m_extraOpacityModifier == 1.0)
        return brush;
    QBrush corrected = brush;
    corrected.setColor(applyToColor(brush.color()));
    return corrected;
}

NonSelectedStateCorrections
NonSelectedStateCorrections::copyWith(std::optional<double> extraOpacityModifier,
                                      std::optional<std::set<FigureType>> hiddenFigureTypes) const
{
    return {extraOpacityModifier.value_or(m_extraOpacityModifier),
            hiddenFigureTypes ? std::move(*hiddenFigureTypes) : m_hiddenFigureTypes};
}

} // namespace annotation_editor
