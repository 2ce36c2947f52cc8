#include "halvane/login/coworker_sign_in_runner.h"

#include "halvane/common/errors/error_sanitizer.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

namespace halvane::login {

namespace {

QCoro::Task<> awaitCoworkerSignIn(QPointer<QWidget> context,
                                  QCoro::Task<authentication::LoginResult> signingIn,
                                  std::function<void(const authentication::LoginResult &)> then)
{
    std::exception_ptr failure;
    std::optional<authentication::LoginResult> result;
    try {
        result = co_await signingIn;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        (void)kestrum::telemetry::debugPrintAndCaptureException(failure);
        if (context)
            kestrum::ui_kit::showKsSnackbar(context, ErrorSanitizer::sanitize(failure),
                                            kestrum::ui_kit::KsFeedbackVariant::error);
        co_return;
    }
    if (!context || !then)
        co_return;
    try {
        then(*result);
    } catch (...) {
        (void)kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

} // namespace

void runCoworkerSignIn(QWidget *context, QCoro::Task<authentication::LoginResult> signingIn,
                       std::function<void(const authentication::LoginResult &)> then)
{
    awaitCoworkerSignIn(QPointer<QWidget>(context), std::move(signingIn), std::move(then));
}

} // namespace halvane::login
