#pragma once

#include <QJsonObject>
#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace platform {

// One analytics event as the client recorded it.
struct AnalyticsEvent
{
    QString name;
    QJsonObject parameters;
    // Milliseconds since the epoch, UTC.
    qint64 timestampMs = 0;
    // The user id and user properties in force when it was logged.
    std::optional<QString> userId;

    bool operator==(const AnalyticsEvent &) const = default;
};

// Our analytics client: no outside analytics service is reachable, so it keeps the events'
// names and parameters with the user id and user properties, the newest kMaxKeptEvents in
// memory and, when given a log file, every event as one JSON line appended to it. Event and
// property names follow the usual analytics rules (1 to 40 characters of letters, digits and
// underscores, starting with a letter); an event with another name is refused and counted.
class AnalyticsClient
{
public:
    static constexpr std::size_t kMaxKeptEvents = 1000;
    static constexpr int kMaxNameLength = 40;

    AnalyticsClient();
    ~AnalyticsClient();

    // An empty path stops writing. The folder must exist; a file that cannot be opened leaves
    // the client keeping events in memory only.
    void setLogFile(const QString &path);
    [[nodiscard]] const QString &logFile() const { return m_logFile; }

    // Returns false when the name is refused.
    bool logEvent(const QString &name, const QJsonObject &parameters = {});
    void logAppOpen();
    void logScreenView(const QString &screenName);

    // Nothing clears the id.
    void setUserId(const std::optional<QString> &userId);
    // Nothing removes the property. Returns false when the name is refused.
    bool setUserProperty(const QString &name, const std::optional<QString> &value);

    [[nodiscard]] const std::optional<QString> &userId() const { return m_userId; }
    [[nodiscard]] const std::map<QString, QString> &userProperties() const
    {
        return m_userProperties;
    }
    [[nodiscard]] std::vector<AnalyticsEvent> events() const;
    [[nodiscard]] int refusedCount() const { return m_refused; }

    [[nodiscard]] static bool isValidName(const QString &name);

private:
    void append(AnalyticsEvent event);

    QString m_logFile;
    std::optional<QString> m_userId;
    std::map<QString, QString> m_userProperties;
    std::deque<AnalyticsEvent> m_events;
    int m_refused = 0;
};

} // namespace platform
