#pragma once

#include "annotation_editor/editor/chrome/editor_location_resolvers.h"
#include "annotation_editor/editor/chrome/non_canvas_elements_presentation_resolver.h"
#include "annotation_editor/editor/editor_cubit_state.h"
#include "annotation_editor/editor/editor_report_sink.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace annotation_editor {

// Which control an element gets from the widgets resolver.
enum class ElementControlKind { figure, undoRedo, activityIndicator };

// One chrome element and which control builds it.
struct EditorLayoutElementToWidget
{
    EditorLayoutElementPtr element;
    ElementControlKind controlKind = ElementControlKind::figure;
    bool operator==(const EditorLayoutElementToWidget &) const = default;
};

// Each location of a resolver with its elements, in the resolver's order.
template <typename L>
using EditorLayout = std::vector<std::pair<L, std::vector<EditorLayoutElementToWidget>>>;

template <typename L>
[[nodiscard]] const std::vector<EditorLayoutElementToWidget> &
layoutAt(const EditorLayout<L> &layout, L location)
{
    static const std::vector<EditorLayoutElementToWidget> none;
    for (const auto &entry : layout) {
        if (entry.first == location)
            return entry.second;
    }
    return none;
}

// Turns one editor state into the chrome's layout: a pure function of the state and of the
// fixed configuration. An editor action key that the location resolver does not know ends the
// computation (it throws); an extra info entry that cannot be shown is reported and skipped.
template <typename L> class NonCanvasEditorElementsMapper final
{
public:
    struct Config
    {
        std::shared_ptr<const NonCanvasElementsLocationResolver<L>> locationResolver;
        std::shared_ptr<const NonCanvasElementsPresentationResolver> presentationResolver;
        bool hideCreateFigureButtonsWhenFigureToolActive = false;
        bool showUndoRedo = false;
    };

    explicit NonCanvasEditorElementsMapper(Config config)
        : m_config(std::move(config)),
          m_locations(m_config.locationResolver->allPossibleLocations())
    {}

    [[nodiscard]] const Config &config() const { return m_config; }

    [[nodiscard]] EditorLayout<L> getLayout(const EditorCubitState &state) const
    {
        const auto &locations = *m_config.locationResolver;
        const auto &presentations = *m_config.presentationResolver;
        EditorLayout<L> layout;
        layout.reserve(m_locations.size());
        for (const L location : m_locations)
            layout.emplace_back(location, std::vector<EditorLayoutElementToWidget>());
        const auto append = [&layout](L location, EditorLayoutElementPtr element,
                                      ElementControlKind kind) {
            const auto found =
                std::find_if(layout.begin(), layout.end(),
                             [location](const auto &entry) { return entry.first == location; });
            if (found == layout.end())
                throw std::logic_error("A location resolver returned a location it does not list");
            found->second.push_back({std::move(element), kind});
        };

        if (!(m_config.hideCreateFigureButtonsWhenFigureToolActive &&
              state.activeFigureToolState)) {
            for (const auto &[figureType, toolState] : state.supportedFigureTypes)
                append(locations.createFigureElementLocation(),
                       presentations.getCreateFigureElement(figureType, toolState),
                       ElementControlKind::figure);
        }

        const ToolCubitState *toolState =
            state.activeNonFigureToolState
                ? static_cast<const ToolCubitState *>(state.activeNonFigureToolState.get())
                : state.activeFigureToolState.get();
        if (toolState) {
            for (const auto &action : toolState->toolActions) {
                if (action)
                    append(locations.getToolActionLocation(*action),
                           presentations.getToolActionLayoutElement(action),
                           ElementControlKind::figure);
            }
        }

        if (state.activeFigureToolState) {
            for (const auto &extraInfo : state.activeFigureToolState->extraInfoList) {
                try {
                    append(locations.getExtraInfoLocation(),
                           makeLayoutElement<ExtraInfoEditorLayoutElement>(
                               presentations.extraInfoMapper().getPresentation(extraInfo)),
                           ElementControlKind::figure);
                } catch (...) {
                    presentations.reports().reportException(std::current_exception());
                }
            }
        }

        for (const auto &actionState : state.editorActionStates) {
            if (actionState && actionState->isAvailable)
                append(locations.getEditorActionLocation(*actionState),
                       presentations.getEditorActionLayoutElement(*actionState),
                       ElementControlKind::figure);
        }

        if (m_config.showUndoRedo) {
            append(locations.getUndoLocation(), presentations.getUndoLayoutElement(),
                   ElementControlKind::undoRedo);
            append(locations.getRedoLocation(), presentations.getRedoLayoutElement(),
                   ElementControlKind::undoRedo);
        }

        std::optional<ActivityIndicatorConfig> indicator;
        if (state.activeNonFigureToolState && state.activeNonFigureToolState->activityIndicator)
            indicator = state.activeNonFigureToolState->activityIndicator;
        else if (state.activeFigureToolState && state.activeFigureToolState->activityIndicator)
            indicator = state.activeFigureToolState->activityIndicator;
        else
            indicator = state.editorActivityIndicator;
        if (indicator)
            append(locations.getActivityIndicatorLocation(),
                   presentations.getActivityIndicatorLayoutElement(*indicator),
                   ElementControlKind::activityIndicator);
        return layout;
    }

private:
    Config m_config;
    std::vector<L> m_locations;
};

} // namespace annotation_editor
