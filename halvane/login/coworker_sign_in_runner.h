#pragma once

#include "halvane/authentication/id_token_login_state.h"

#include <QCoroTask>

#include <functional>

class QWidget;

namespace halvane::login {

// Runs a coworker sign-in that no caller awaits. A refusal is the sign-in's own business (it
// becomes the cubit's error state); anything that escapes the sign-in, such as a programming
// error the cubit lets through, is logged through the telemetry helpers and shown on the
// context's window as an error snackbar instead of being lost. `then` gets the result of a
// sign-in that finished while the context lives.
void runCoworkerSignIn(QWidget *context, QCoro::Task<authentication::LoginResult> signingIn,
                       std::function<void(const authentication::LoginResult &)> then = {});

} // namespace halvane::login
