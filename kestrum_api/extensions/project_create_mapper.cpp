#include "kestrum_api/extensions/project_create_mapper.h"

#include "kestrum_api/models/task_definition.h"

#include <nlohmann/json.hpp>

namespace kestrum::api::project_create_mapper {

namespace {

ProjectTaskType map(ProjectCreateTaskType value)
{
    switch (value) {
    case ProjectCreateTaskType::imageAnnotation:
        return ProjectTaskType::imageAnnotation;
    case ProjectCreateTaskType::videoAnnotation:
        return ProjectTaskType::videoAnnotation;
    case ProjectCreateTaskType::pointCloudAnnotation:
        return ProjectTaskType::pointCloudAnnotation;
    case ProjectCreateTaskType::pointCloudObjects:
        return ProjectTaskType::pointCloudObjects;
    case ProjectCreateTaskType::dataCollection:
        return ProjectTaskType::dataCollection;
    case ProjectCreateTaskType::swaggerGeneratedUnknown:
        break;
    }
    return ProjectTaskType::swaggerGeneratedUnknown;
}

ProjectStatus map(ProjectCreateStatus value)
{
    switch (value) {
    case ProjectCreateStatus::pendingApproval:
        return ProjectStatus::pendingApproval;
    case ProjectCreateStatus::active:
        return ProjectStatus::active;
    case ProjectCreateStatus::paused:
        return ProjectStatus::paused;
    case ProjectCreateStatus::canceled:
        return ProjectStatus::canceled;
    case ProjectCreateStatus::archived:
        return ProjectStatus::archived;
    case ProjectCreateStatus::completed:
        return ProjectStatus::completed;
    case ProjectCreateStatus::swaggerGeneratedUnknown:
        break;
    }
    return ProjectStatus::swaggerGeneratedUnknown;
}

ProjectVisibility map(ProjectCreateVisibility value)
{
    switch (value) {
    case ProjectCreateVisibility::public_:
        return ProjectVisibility::public_;
    case ProjectCreateVisibility::private_:
        return ProjectVisibility::private_;
    case ProjectCreateVisibility::swaggerGeneratedUnknown:
        break;
    }
    return ProjectVisibility::swaggerGeneratedUnknown;
}

template <typename To, typename From>
std::optional<To> mapOptional(const std::optional<From> &value)
{
    if (!value)
        return std::nullopt;
    return map(*value);
}

} // namespace

Project toProject(const ProjectCreate &created)
{
    Project project;
    project.uid = created.uid;
    project.name = created.name;
    project.taskType = mapOptional<ProjectTaskType>(created.taskType);
    project.status = mapOptional<ProjectStatus>(created.status);
    project.isActive = created.isActive;
    project.visibility = mapOptional<ProjectVisibility>(created.visibility);
    project.ownerName = created.ownerName;
    project.description = created.description;
    Json definitions = Json::array();
    for (const TaskDefinition &definition : created.taskDefinitions)
        definitions.push_back(definition.toJson());
    project.taskDefinitions = JsonValue(std::move(definitions));
    project.industry = created.industry;
    project.industryUid = created.industryUid;
    project.datasets = created.datasets;
    project.datasetUids = created.datasetUids;
    project.createdAt = created.createdAt;
    project.updatedAt = created.updatedAt;
    return project;
}

} // namespace kestrum::api::project_create_mapper
