#pragma once

#include "halvane/services/licenses/licenses_repository.h"

#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

namespace halvane::services {

struct LicensesCubitState
{
    kestrum::core::AsyncResource<std::vector<kestrum::api::License>> licenses =
        kestrum::core::AsyncResource<std::vector<kestrum::api::License>>::loading();

    bool operator==(const LicensesCubitState &) const = default;
};

// The licence list for the whole app, loaded once when created (only the first page; a
// further page is reported, not fetched). A failed load keeps its error; nothing retries it.
class LicensesCubit final : public kestrum::core::Cubit<LicensesCubitState>
{
    Q_OBJECT
public:
    explicit LicensesCubit(LicensesRepository &repository, QObject *parent = nullptr);

private:
    QCoro::Task<void> loadInitialData();

    LicensesRepository &m_repository;
};

// The "cursor" query value of a next-page link; nothing without a link or cursor.
[[nodiscard]] std::optional<QString> nextPageCursor(const std::optional<QString> &nextLink);

} // namespace halvane::services
