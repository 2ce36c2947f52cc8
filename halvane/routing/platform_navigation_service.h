#pragma once

#include <QObject>
#include <QUrl>

namespace halvane {

// The platform's navigation service. A desktop window keeps no browser history, so this layer
// only remembers the history mode and the last reported location and announces each report;
// the app's own back and forward history lives in NavigationHistoryCubit. The root owns the
// app's one service.
class PlatformNavigationService final : public QObject
{
    Q_OBJECT
public:
    explicit PlatformNavigationService(QObject *parent = nullptr) : QObject(parent) {}

    void selectMultiEntryHistory();
    void reportLocation(const QUrl &location, bool replace);

    [[nodiscard]] bool multiEntryHistorySelected() const { return m_multiEntry; }
    [[nodiscard]] const QUrl &lastLocation() const { return m_lastLocation; }

Q_SIGNALS:
    void locationReported(const QUrl &location, bool replace);

private:
    bool m_multiEntry = false;
    QUrl m_lastLocation;
};

} // namespace halvane
