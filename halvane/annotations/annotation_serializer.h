#pragma once

#include "kestrum_api/models/dataset_item_annotation_node.h"
#include "kestrum_common/annotations/annotation.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace halvane::annotations {

// Reads the annotations the service stores with a dataset item ("export_snippet"): results in
// order, each result's items in order, children below their parents.
//
// Lenient: an item that cannot be read is left out and reported ("Unable to parse annotation:
// " and the error, once per bad item), the others are kept. A crop, or a cuboid whose payload
// has no near edge, stays in the list as the InvalidAnnotation marker (callers drop it). A
// snippet that is not a map, or whose "projects", "results" or a result's "items" is not a
// list, is reported and gives an empty list: one malformed snippet never fails the page that
// lists its item.
class AnnotationSerializer
{
public:
    // One node of the service's annotation tree, children first (a child that cannot be read
    // stays as the marker). Never fails: a node that cannot be read is reported and gives the
    // InvalidAnnotation marker, as does a crop.
    [[nodiscard]] static kestrum::common::AnnotationPtr
    fromAnnotationNode(const kestrum::api::DatasetItemAnnotationNode &node);

    [[nodiscard]] static std::vector<kestrum::common::AnnotationPtr>
    fromExportSnippet(const std::optional<nlohmann::ordered_json> &snippet, const QString &itemUrl,
                      bool includeSkipped = false);

    // The per-item step (also for children). Throws std::invalid_argument when `items` is not a
    // list; bad items are left out and reported.
    [[nodiscard]] static std::vector<kestrum::common::AnnotationPtr>
    parseExportSnippetResultItems(const nlohmann::ordered_json &items,
                                  const nlohmann::ordered_json &projects, const QString &itemUrl,
                                  bool includeSkipped);
};

} // namespace halvane::annotations
