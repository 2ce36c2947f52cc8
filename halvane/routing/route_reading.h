#pragma once

#include "halvane/routing/profile_path.h"
#include "halvane/routing/query_map.h"
#include "halvane/routing/route_path.h"
#include "halvane/routing/uri_codec.h"
#include "kestrum_api/models/user.h"

#include <QStringList>
#include <QUuid>

#include <optional>

namespace halvane {

class LegacyHvHashDecoder;
struct RouteStackOptions;

// What the first segment "@handle" of an address names.
enum class RouteOwner { none, profile, organization };

// One address being read into its route stack: its segments and query, who reads it and the
// stack built so far. The generated route table (route_reader.cpp) asks it about the address
// and appends the paths it matches.
class RouteReading
{
public:
    RouteReading(const QString &url, const std::optional<kestrum::api::User> &user,
                 const LegacyHvHashDecoder *legacyHandleDecoder, const RouteStackOptions &options);

    // HomePath, then the paths the table reads, or UnknownPath when it reads none.
    [[nodiscard]] RouteStack read();

    [[nodiscard]] qsizetype count() const { return m_segments.size(); }
    // The segment at `index`; the empty text past the end.
    [[nodiscard]] QString segment(qsizetype index) const;
    [[nodiscard]] bool segmentIs(qsizetype index, const char *text) const;
    // The segment at `index` as a UUID in its canonical form; nothing for any other text.
    [[nodiscard]] std::optional<QUuid> uuidAt(qsizetype index) const;

    [[nodiscard]] bool ownerIs(RouteOwner owner) const { return m_owner == owner; }
    // The owner's handle, decoded when the address holds its legacy encoded form.
    [[nodiscard]] const QString &ownerHandle() const { return m_ownerHandle; }
    [[nodiscard]] ProfilePath profile() const { return ProfilePath(m_ownerHandle, m_legacyHandle); }

    [[nodiscard]] std::optional<QString> query(const QString &key) const
    {
        return m_address.queryValue(key);
    }
    // Every key once with its last value.
    [[nodiscard]] QueryMap allQuery() const { return m_address.queryParameters(); }
    // The same, or nothing for an address without a query.
    [[nodiscard]] std::optional<QueryMap> allQueryOrNone() const;
    // Every key once: a key given once with its value, a key given more often with the list.
    [[nodiscard]] QueryMap preparedQueryAll() const;
    [[nodiscard]] const uri_codec::ParsedAddress &address() const { return m_address; }

    [[nodiscard]] bool signedIn() const { return m_user.has_value(); }
    [[nodiscard]] bool staff() const { return m_user && m_user->isStaff.value_or(false); }
    // Demo pages are read outside production-like builds only.
    [[nodiscard]] bool demoPagesShown() const;

    void append(RoutePathPtr path) { m_stack.append(std::move(path)); }
    void appendUnknown();

private:
    // Decides whether "@handle" names a profile or an organization (see route_reading.cpp).
    void readOwner();

    const QString &m_url;
    const std::optional<kestrum::api::User> &m_user;
    const LegacyHvHashDecoder *m_decoder;
    const RouteStackOptions &m_options;
    uri_codec::ParsedAddress m_address;
    QStringList m_segments;
    RouteOwner m_owner = RouteOwner::none;
    QString m_ownerHandle;
    std::optional<QString> m_legacyHandle;
    RouteStack m_stack;
};

// The generated route table: appends the paths `reading` matches; false when none.
bool readRouteTable(RouteReading &reading);

// Reading helpers of the route table: nothing for a missing or unreadable value.
[[nodiscard]] std::optional<qint64> parseRouteInteger(const std::optional<QString> &text);
[[nodiscard]] std::optional<QStringList> splitRouteList(const std::optional<QString> &text);

} // namespace halvane
