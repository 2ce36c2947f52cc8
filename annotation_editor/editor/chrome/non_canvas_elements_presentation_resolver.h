#pragma once

#include "annotation_editor/editor/chrome/editor_layout_element.h"
#include "annotation_editor/editor/chrome/tool_action_presentation_mappers.h"
#include "annotation_editor/editor_actions/editor_action_config.h"

#include <map>
#include <memory>
#include <vector>

namespace annotation_editor {

class EditorReportSink;

// Builds the chrome's elements: creation buttons, tool actions (a tool action without
// presentation is reported and shown as a text button with its class name), editor actions
// by key (a key without builder is reported and shown as its key), undo, redo and the busy
// overlay.
class NonCanvasElementsPresentationResolver final
{
public:
    // The builders are taken from the configs now, keyed by each action's current key (a later
    // config with the same key wins).
    NonCanvasElementsPresentationResolver(
        const std::vector<EditorActionConfig> &editorActionConfigs,
        std::shared_ptr<const FigureCreationButtonPresentationMapper> figureCreationMapper,
        std::shared_ptr<const ToolActionToPresentationMapper> toolActionMapper,
        std::shared_ptr<EditorReportSink> reports = {});

    [[nodiscard]] EditorLayoutElementPtr getCreateFigureElement(FigureType figureType,
                                                                const FigureToolState &state) const;
    [[nodiscard]] EditorLayoutElementPtr
    getToolActionLayoutElement(const ToolActionPtr &action) const;
    [[nodiscard]] EditorLayoutElementPtr
    getEditorActionLayoutElement(const EditorActionCubitState &state) const;
    [[nodiscard]] EditorLayoutElementPtr getUndoLayoutElement() const;
    [[nodiscard]] EditorLayoutElementPtr getRedoLayoutElement() const;
    [[nodiscard]] EditorLayoutElementPtr
    getActivityIndicatorLayoutElement(const ActivityIndicatorConfig &config) const;
    [[nodiscard]] const ExtraInfoToPresentationMapper &extraInfoMapper() const
    {
        return m_extraInfoMapper;
    }
    [[nodiscard]] EditorReportSink &reports() const { return *m_reports; }

private:
    std::shared_ptr<const FigureCreationButtonPresentationMapper> m_figureCreationMapper;
    std::shared_ptr<const ToolActionToPresentationMapper> m_toolActionMapper;
    ExtraInfoToPresentationMapper m_extraInfoMapper;
    std::map<QString, EditorActionConfig::Builder> m_editorActionBuilders;
    std::shared_ptr<EditorReportSink> m_reports;
    EditorLayoutElementPtr m_undoElement;
    EditorLayoutElementPtr m_redoElement;
};

} // namespace annotation_editor
