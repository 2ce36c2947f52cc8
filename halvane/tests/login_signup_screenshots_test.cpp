#include "halvane/login/customer_signup_form.h"
#include "halvane/login/login_pages.h"
#include "halvane/login/login_services.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/test_helpers.h"

#include "login_screenshot_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Renders the customer page in sign-up mode (with a refused password, so the error marks
// show) and the narrow login page in light and dark mode into PNG files beside the test
// binary, to be looked at; each image must come out non-empty.
TEST(LoginSignupScreenshots, SignUpAndNarrowLoginRenderInBothModes)
{
    const QString folder = login_screenshots::prepare();
    ASSERT_FALSE(folder.isEmpty());
    kestrum::core::ManualClock clock;
    halvane::login::LoginServices services;
    services.clock = &clock;

    for (const login_screenshots::Mode &mode : login_screenshots::modes()) {
        struct Shot
        {
            const char *name;
            QSize size;
            bool signUp;
        };
        for (const Shot shot :
             {Shot{"signup", {1280, 760}, true}, Shot{"login_narrow", {700, 760}, false}}) {
            SCOPED_TRACE(shot.name);
            halvane::login::LoginPage page(services, QString());
            kestrum::ui_kit::UIKitTheme::install(&page, mode.theme);
            page.resize(shot.size);
            page.show();
            ASSERT_TRUE(testing_support::waitUntil([&] { return page.isReady(); }));
            if (shot.signUp) {
                page.setSignUpMode(true);
                auto *form = page.signupForm();
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(
                    form->findChild<QLineEdit *>(QStringLiteral("hv-login-signup-email-field")),
                    QStringLiteral("jane@corp.io"));
                QTest::keyClicks(
                    form->findChild<QLineEdit *>(QStringLiteral("hv-login-signup-password-field")),
                    QStringLiteral("abcdefg1"));
                form->findChild<QWidget *>(QStringLiteral("hv-login-signup-send-button"))
                    ->setFocus();
                QTest::mouseClick(
                    form->findChild<QWidget *>(QStringLiteral("hv-login-signup-send-button")),
                    Qt::LeftButton);
                auto *error = form->findChild<QLabel *>(QStringLiteral("hv-login-signup-error"));
                ASSERT_TRUE(testing_support::waitUntil([&] { return error->isVisible(); }));
            } else {
                auto *logo = page.narrowLogo();
                ASSERT_NE(logo, nullptr);
                EXPECT_TRUE(logo->isVisible());
            }
            testing_support::processEvents();
            EXPECT_TRUE(
                login_screenshots::saveShot(page, folder, QString::fromLatin1(shot.name), mode));
        }
    }
}

} // namespace
