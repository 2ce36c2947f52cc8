#pragma once

#include "testing/task_runner.h"

namespace kestrum::api::test {
using testing_support::runTask;
} // namespace kestrum::api::test
