#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

namespace halvane {

namespace users {
class CurrentUserBloc;
struct CurrentUserState;
} // namespace users

// The WebGPU renderer as this app sees it. The desktop build draws with OpenGL and has no
// WebGPU renderer, so there is never one to restrict.
class WebGpuRenderer final
{
public:
    [[nodiscard]] static bool isAvailable() { return false; }
};

// The place of the staff-only restriction of the WebGPU renderer. It follows the signed-in
// user's staff flag (absent counts as false; no flag at all without an available user) and
// reacts only when the flag changes between two user states; with no WebGPU renderer on this
// desktop the reaction does nothing.
class WebGPUStaffRestrictionEnforcer final : public QObject
{
    Q_OBJECT
public:
    explicit WebGPUStaffRestrictionEnforcer(users::CurrentUserBloc &currentUser,
                                            QObject *parent = nullptr);

    [[nodiscard]] static std::optional<bool> staffFlagOf(const users::CurrentUserState &state);
    // The flag of the last user state seen.
    [[nodiscard]] const std::optional<bool> &staffFlag() const { return m_staff; }
    // How many times the flag changed (each a reaction).
    [[nodiscard]] int reactions() const { return m_reactions; }

private:
    void onUserState(const users::CurrentUserState &state);
    void react(const std::optional<bool> &staff);

    QPointer<users::CurrentUserBloc> m_currentUser;
    std::optional<bool> m_staff;
    int m_reactions = 0;
};

} // namespace halvane
