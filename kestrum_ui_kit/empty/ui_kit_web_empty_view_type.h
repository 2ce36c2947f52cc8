#pragma once

namespace kestrum::ui_kit {

// The ready-made empty states of list pages and tabs, in declaration order.
enum class UIKitWebEmptyViewType {
    datasets,
    loadingProjects,
    projects,
    noActivity,
    embeddings,
    versioning,
    billing,
    feedback,
    noAnnotations,
    noModelPredictions,
    noDatasets,
    modelsDisabled,
    noHistory,
    notFound,
    noIssues
};

} // namespace kestrum::ui_kit
