#pragma once

#include "annotation_editor/editor/chrome/editor_layout_element.h"
#include "annotation_editor/editor/editor_action_cubit.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace annotation_editor {

// An editor action and the builder of its chrome element, as a page hands it to the chrome:
// the chrome maps the action's key to the builder and calls it with the action's state as the
// editor keeps it. The builder may give nothing (the chrome then shows the key as text).
struct EditorActionConfig
{
    using Element = std::shared_ptr<const EditorActionEditorLayoutElement>;
    using Builder = std::function<Element(const EditorActionCubitState &)>;

    EditorActionCubitBase *cubit = nullptr;
    Builder builder;

    // A config whose builder receives the action's own state class.
    template <typename S>
    [[nodiscard]] static EditorActionConfig of(EditorActionCubit<S> &cubit,
                                               std::function<Element(const S &)> typedBuilder)
    {
        return EditorActionConfig{
            &cubit, [typedBuilder = std::move(typedBuilder)](const EditorActionCubitState &state) {
                const auto *typed = dynamic_cast<const S *>(&state);
                if (typed == nullptr)
                    throw std::logic_error("Editor action state of unexpected class: " +
                                           state.typeName().toStdString());
                return typedBuilder(*typed);
            }};
    }
};

} // namespace annotation_editor
