#pragma once

#include "annotation_editor/editor/figure.h"

#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace annotation_editor {

// What an app-side 2D editor does with submitted work, for figures of class T.

// Hand the figures of class T to the callback (the editor provides its own submit action,
// offered whenever its active tool may be left).
template <typename T> struct CallbackSubmissionHandler
{
    std::function<void(const std::vector<std::shared_ptr<const T>> &)> callback;
};

// A submit action is already provided above the editor by whoever embeds it.
struct HasSubmitEditorActionCubitProviderInTheHierarchy
{
};

template <typename T>
using SubmissionHandler =
    std::variant<CallbackSubmissionHandler<T>, HasSubmitEditorActionCubitProviderInTheHierarchy>;

// What a 3D or sequence editor does with submitted work.

// Hand the submitted figures to the callback.
struct CallbackWorkSubmissionHandler
{
    std::function<void(const std::vector<FigurePtr> &)> callback;
};

// Submit the changed annotations of the dataset or slice as one bulk edit.
struct UniversalWorkSubmissionHandler
{
    kestrum::common::DatasetOrSliceId datasetOrSliceId;
};

using WorkSubmissionHandler =
    std::variant<CallbackWorkSubmissionHandler, UniversalWorkSubmissionHandler>;

} // namespace annotation_editor
