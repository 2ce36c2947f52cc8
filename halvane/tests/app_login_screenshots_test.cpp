#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/login_services.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/test_helpers.h"

#include "login_screenshot_support.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace {

// Renders the login pages and the code step in light and dark mode into PNG files beside the
// test binary, to be looked at; each image must come out non-empty.
TEST(AppLoginScreenshots, LoginPagesRenderInBothModes)
{
    const QString folder = login_screenshots::prepare();
    ASSERT_FALSE(folder.isEmpty());
    QNetworkAccessManager network;
    kestrum::common::EmailLoginRepository email(
        network, kestrum::common::OtpIdentityProvider{QUrl(QStringLiteral("http://127.0.0.1:9")),
                                                      QStringLiteral("c"), QStringLiteral("a")});
    kestrum::core::ManualClock clock;
    halvane::login::LoginServices services;
    services.emailLogin = &email;
    services.clock = &clock;

    for (const login_screenshots::Mode &mode : login_screenshots::modes()) {
        struct Shot
        {
            QString name;
            std::unique_ptr<QWidget> widget;
        };
        std::vector<Shot> shots;
        shots.push_back({QStringLiteral("login"),
                         std::make_unique<halvane::login::LoginPage>(services, QString())});
        // The coworker page needs the sign-in repository only once a code is validated.
        services.authentication = nullptr;
        halvane::login::CommonEnterCodeForm::Config code;
        code.resendButtonText = QStringLiteral("Retry in 42 seconds");
        code.showTermsOfService = true;
        auto codeStep = std::make_unique<halvane::login::CommonEnterCodeForm>(code);
        codeStep->setFixedWidth(440);
        shots.push_back({QStringLiteral("code_entry"), std::move(codeStep)});
        for (Shot &shot : shots) {
            SCOPED_TRACE(shot.name.toStdString());
            kestrum::ui_kit::UIKitTheme::install(shot.widget.get(), mode.theme);
            if (shot.name == QStringLiteral("login"))
                shot.widget->resize(1280, 720);
            else
                shot.widget->resize(440, 560);
            shot.widget->show();
            testing_support::processEvents();
            if (shot.name == QStringLiteral("login")) {
                // The social buttons take the card colour of the theme installed after them.
                auto *google = shot.widget->findChild<kestrum::ui_kit::UIKitPushButton *>(
                    QStringLiteral("hv-login-google"));
                ASSERT_NE(google, nullptr);
                EXPECT_EQ(google->buttonStyle().color,
                          kestrum::ui_kit::UIKitColor::getAppCardColor(google));
                EXPECT_EQ(google->content().color,
                          kestrum::ui_kit::UIKitColor::getTextColor(google));
            }
            EXPECT_TRUE(login_screenshots::saveShot(*shot.widget, folder, shot.name, mode));
        }
    }
}

} // namespace
