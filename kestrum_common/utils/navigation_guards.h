#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace kestrum::common {

enum class NavigationDecision { proceed, block };
[[nodiscard]] QString toString(NavigationDecision decision);

// Guards that let an open editor veto leaving the current frame. Guards are asked one after
// another in list order; the first "block" ends the walk.
class NavigationGuards
{
public:
    using Guard = std::function<QCoro::Task<NavigationDecision>()>;
    using GuardHandle = std::shared_ptr<Guard>;

    GuardHandle addGuard(Guard guard);
    void removeGuard(const GuardHandle &guard);
    [[nodiscard]] std::size_t size() const { return m_guards.size(); }

    // A guard that fails makes the walk fail with its error; changing the list while the walk
    // waits fails the walk with a concurrent-modification error.
    QCoro::Task<NavigationDecision> canNavigate();

private:
    std::vector<GuardHandle> m_guards;
    std::uint64_t m_revision = 0;
};

class ConcurrentModificationError : public std::runtime_error
{
public:
    ConcurrentModificationError();
};

// File-name tests against the last path segment of a URL (case-sensitive extensions).
[[nodiscard]] bool isSimpleImageFilenameUri(const QString &uri);
[[nodiscard]] bool isVideoFilenameUri(const QString &uri);

} // namespace kestrum::common
