#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

namespace halvane::sequences {

Q_DECLARE_LOGGING_CATEGORY(sequenceViewerLifecycleLog)

// Told the name of each part a sequence viewer releases, in release order. Every release is
// also written to the lifecycle log category (debug level, off unless enabled).
class SequenceViewerReleaseTrace final
{
public:
    using Observer = std::function<void(const QString &)>;

    SequenceViewerReleaseTrace() = default;
    explicit SequenceViewerReleaseTrace(Observer observer) : m_observer(std::move(observer)) {}

    void released(const QString &part) const;

private:
    Observer m_observer;
};

} // namespace halvane::sequences
