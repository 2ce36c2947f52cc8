#pragma once

#include "halvane/login/login_services.h"

class QWidget;

namespace halvane {
class LoginPath;
}

namespace halvane::login {

// The services the login pages of the page table read: set by the root composition while it
// lives (null clears it). Without them the login addresses show the not-found page.
void setLoginPageServices(const LoginServices *services);
[[nodiscard]] const LoginServices *loginPageServices();

// The page widgets of the two login addresses, for the page table.
[[nodiscard]] QWidget *createLoginPage(const LoginServices &services, const LoginPath &path);
// The coworker page reads the same redirect (CoworkerPath is a LoginPath).
[[nodiscard]] QWidget *createCoworkerLoginPage(const LoginServices &services,
                                               const LoginPath &path);

} // namespace halvane::login
