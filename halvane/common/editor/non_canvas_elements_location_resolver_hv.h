#pragma once

namespace halvane {

// Where the app places the editor's controls around the canvas.
enum class EditorLocationHv {
    figureToolActivation,
};

// Tells the editor where its non-canvas controls stand in the app.
class NonCanvasElementsLocationResolverHv
{
public:
    // The figure-creation control stands with the tool activation controls.
    [[nodiscard]] static EditorLocationHv createFigureElementLocation()
    {
        return EditorLocationHv::figureToolActivation;
    }
};

} // namespace halvane
