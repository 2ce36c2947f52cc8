#pragma once

#include <QObject>

namespace halvane::services {

// Whether the app runs full screen; only mobile platforms report it. The entry point
// initialises the one instance of the app.
class FullscreenChecker final : public QObject
{
    Q_OBJECT
public:
    explicit FullscreenChecker(bool mobilePlatform, QObject *parent = nullptr);

    // On mobile platforms, starts listening (the flag starts false and is published); elsewhere
    // prints "Fullscreen service: Platform not supported" as a debug line.
    void initialize();
    // Publishes nothing more.
    void dispose();

    [[nodiscard]] bool isFullscreen() const { return m_fullscreen; }

Q_SIGNALS:
    void fullscreenChanged(bool fullscreen);

private:
    bool m_mobilePlatform = false;
    bool m_fullscreen = false;
    bool m_disposed = false;
};

} // namespace halvane::services
