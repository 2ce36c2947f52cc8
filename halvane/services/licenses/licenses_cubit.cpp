#include "halvane/services/licenses/licenses_cubit.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

namespace halvane::services {

std::optional<QString> nextPageCursor(const std::optional<QString> &nextLink)
{
    if (!nextLink || nextLink->isEmpty())
        return std::nullopt;
    const QUrlQuery query(QUrl(*nextLink).query(QUrl::FullyEncoded));
    if (!query.hasQueryItem(QStringLiteral("cursor")))
        return std::nullopt;
    return query.queryItemValue(QStringLiteral("cursor"), QUrl::FullyDecoded);
}

LicensesCubit::LicensesCubit(LicensesRepository &repository, QObject *parent)
    : Cubit(LicensesCubitState{}, parent), m_repository(repository)
{
    loadInitialData();
}

QCoro::Task<void> LicensesCubit::loadInitialData()
{
    using Resource = kestrum::core::AsyncResource<std::vector<kestrum::api::License>>;
    QPointer<LicensesCubit> self(this);
    emit(LicensesCubitState{Resource::loading()});
    std::optional<QString> cursor;
    try {
        auto loading = m_repository.getLicenses();
        LicensePage page = co_await std::move(loading);
        cursor = nextPageCursor(page.next);
        if (!self || isClosed())
            co_return;
        emit(LicensesCubitState{Resource::value(std::move(page.results))});
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        kestrum::telemetry::debugPrintException(error);
        if (self && !isClosed())
            emit(LicensesCubitState{Resource::failed(error)});
    }
    if (cursor)
        kestrum::telemetry::debugThrowOrCaptureMessage(
            QStringLiteral("Implement pagination support for licenses"));
}

} // namespace halvane::services
