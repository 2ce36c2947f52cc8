#include "kestrum_api/extensions/task_definition_readers.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrum::api {

namespace {

const Json &extraObject(const TaskDefinition &definition)
{
    if (!definition.extra || !definition.extra->json().is_object())
        throw std::invalid_argument("Task definition extra is not a map");
    return definition.extra->json();
}

} // namespace

std::vector<QString> classificationLabels(const TaskDefinition &definition)
{
    const Json &extra = extraObject(definition);
    const auto categories = extra.find("categories");
    if (categories == extra.end() || !categories->is_array())
        throw std::invalid_argument("Task definition \"categories\" is not a list");
    std::vector<QString> labels;
    labels.reserve(categories->size());
    for (const Json &category : *categories) {
        if (!category.is_object())
            throw std::invalid_argument("Task definition category is not a map");
        const auto label = category.find("label");
        if (label == category.end() || !label->is_string())
            throw std::invalid_argument("Task definition category \"label\" is not text");
        labels.push_back(QString::fromStdString(label->get<std::string>()));
    }
    return labels;
}

std::optional<std::int64_t> parentCategoryIndex(const TaskDefinition &definition)
{
    const Json &extra = extraObject(definition);
    const auto index = extra.find("parent_category_index");
    if (index == extra.end() || index->is_null())
        return std::nullopt;
    if (!index->is_number_integer())
        throw std::invalid_argument("\"parent_category_index\" is not an integer");
    if (index->is_number_unsigned()) {
        const auto value = index->get<std::uint64_t>();
        if (value > std::uint64_t(INT64_MAX))
            throw std::invalid_argument("\"parent_category_index\" is out of range");
        return std::int64_t(value);
    }
    return index->get<std::int64_t>();
}

} // namespace kestrum::api
