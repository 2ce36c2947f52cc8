#include "halvane/login/login_page_factories.h"

#include "halvane/login/login_pages.h"
#include "halvane/login/validate_email_page.h"
#include "halvane/routing/route_paths.h"

namespace halvane::login {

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
