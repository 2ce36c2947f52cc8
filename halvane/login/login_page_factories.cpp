#include "halvane/login/login_page_factories.h"

#include "halvane/login/login_pages.h"
#include "halvane/login/validate_email_page.h"
#include "halvane/routing/account_paths.h"

namespace halvane::login {

namespace {
const LoginServices *g_services = nullptr;
}

void setLoginPageServices(const LoginServices *services)
{
    g_services = services;
}

const LoginServices *loginPageServices()
{
    return g_services;
}

QWidget *createLoginPage(const LoginServices &services, const LoginPath &path)
{
    return new LoginPage(services, path.redirectPath());
}

QWidget *createCoworkerLoginPage(const LoginServices &services, const LoginPath &path)
{
    return new CoworkerLoginPage(services, path.redirectPath());
}

QWidget *createValidateEmailPage(const LoginServices &services)
{
    return new ValidateEmailPage(services);
}

RoutePageFrameConfig validateEmailPageFrameConfig()
{
    return ValidateEmailPage::frameConfig();
}

} // namespace halvane::login
