#pragma once

#include "kestrum_core/state/cubit.h"
#include "kestrum_core/time/clock.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <cstdint>

class QNetworkAccessManager;
class QNetworkReply;

namespace halvane {

enum class TrajectoryViewerStatus { loading, loaded, errorLoading };

struct TrajectoryViewerState
{
    TrajectoryViewerStatus status = TrajectoryViewerStatus::loading;
    QJsonObject json; // loaded
    QString message;  // errorLoading

    bool operator==(const TrajectoryViewerState &) const = default;
};

// Fetches and decodes a recording's trajectory file; starts loading when created.
class TrajectoryViewerController final : public kestrum::core::Cubit<TrajectoryViewerState>
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTimeout{10'000};
    // A trajectory file larger than this is refused rather than held in memory.
    static constexpr qint64 kMaxBodyBytes = 256LL * 1024 * 1024;

    TrajectoryViewerController(QUrl url, QNetworkAccessManager &network,
                               kestrum::core::Clock &clock = kestrum::core::Clock::system(),
                               QObject *parent = nullptr);
    ~TrajectoryViewerController() override;

    [[nodiscard]] const QUrl &url() const { return m_url; }

private:
    void load();
    void finish();
    void fail(const QString &message);

    QUrl m_url;
    QNetworkAccessManager &m_network;
    kestrum::core::Clock &m_clock;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<kestrum::core::ClockTimer> m_timeout;
    bool m_timedOut = false;
    bool m_tooLarge = false;
};

} // namespace halvane
