#pragma once

#include "halvane/login/login_services.h"

class QWidget;

namespace halvane {
class LoginPath;
}

namespace halvane::login {

// The page widgets of the two login addresses, for the page table.
[[nodiscard]] QWidget *createLoginPage(const LoginServices &services, const LoginPath &path);
// The coworker page reads the same redirect (CoworkerPath is a LoginPath).
[[nodiscard]] QWidget *createCoworkerLoginPage(const LoginServices &services,
                                               const LoginPath &path);

} // namespace halvane::login
