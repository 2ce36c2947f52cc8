#pragma once

#include "kestrum_api/models/license.h"
#include "kestrum_core/async/caching.h"

#include <QCoroTask>

#include <vector>

namespace kestrum::api {
class Swagger;
}

namespace halvane::services {

using LicensePage = kestrum::core::PaginatedData<std::vector<kestrum::api::License>>;

// The data licences the service offers (GET "/licenses/").
class LicensesRepository
{
public:
    explicit LicensesRepository(kestrum::api::Swagger &swagger);

    // The first page. Throws ApiHttpException outside 2xx and std::runtime_error for an empty
    // answer.
    QCoro::Task<LicensePage> getLicenses();

private:
    kestrum::api::Swagger &m_swagger;
};

} // namespace halvane::services
