#pragma once

#include "halvane/login/login_services.h"
#include "halvane/shell/route_page_frame_config.h"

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
// The validate-e-mail page and its frame (the toolbar with the standard buttons only).
[[nodiscard]] QWidget *createValidateEmailPage(const LoginServices &services);
[[nodiscard]] RoutePageFrameConfig validateEmailPageFrameConfig();

} // namespace halvane::login
