#pragma once

#include "kestrum_api/models/project_config.h"
#include "kestrum_api/runtime/api_record_reader.h"

// The full JSON type: the reader hook accepts only record types whose reader and writer it
// can check, which needs Json complete. Include this header only from .cpp files.
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

// The API client's own reader of the project configuration. It takes the place of the
// generated ProjectConfig::fromJson for every answer the client decodes: it reads the keys as
// the generated reader does but ignores "tasks", whatever it holds, and leaves that list
// empty. Include this header wherever the client decodes records (before any use of
// readApiRecord<ProjectConfig>), so that every translation unit sees the same reader.
template <> struct kestrum::api::ApiRecordReader<kestrum::api::ProjectConfig>
{
    [[nodiscard]] static kestrum::api::ProjectConfig read(const kestrum::api::Json &object);
};
