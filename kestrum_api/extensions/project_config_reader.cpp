#include "kestrum_api/extensions/project_config_reader.h"

#include "kestrum_api/runtime/api_record_codec.h"

namespace kestrum::api {

ProjectConfig ApiRecordReader<ProjectConfig>::read(const Json &object)
{
    // The generated reader with "tasks" taken out of its input: the other keys keep their
    // order, kinds, required checks and error paths, and "tasks" reads as an empty list.
    const Json::object_t &entries = codec::requireObject(object, ProjectConfig::kTypeName.data());
    Json withoutTasks = Json::object();
    for (const auto &[key, value] : entries) {
        if (key != "tasks")
            withoutTasks[key] = value;
    }
    ProjectConfig config = ProjectConfig::fromJson(withoutTasks);
    config.tasks = std::vector<QString>{};
    return config;
}

} // namespace kestrum::api
