#pragma once

#include "kestrum_core/state/cubit.h"

#include <QString>

#include <QCoroTask>

#include <exception>
#include <variant>

namespace halvane::users {
class CurrentUserRepository;
}

namespace halvane::login {

struct ValidateEmailIdle
{
    bool operator==(const ValidateEmailIdle &) const = default;
};
struct ValidateEmailInProgress
{
    bool operator==(const ValidateEmailInProgress &) const = default;
};
struct ValidateEmailSuccess
{
    bool operator==(const ValidateEmailSuccess &) const = default;
};
struct ValidateEmailError
{
    std::exception_ptr error;
    bool operator==(const ValidateEmailError &) const = default;
};
using AppValidateEmailState = std::variant<ValidateEmailIdle, ValidateEmailInProgress,
                                           ValidateEmailSuccess, ValidateEmailError>;

// The validate-e-mail page's state holder: writes a proven address into the signed-in user's
// record. Without a signed-in user it fails with "Empty user!".
class ValidateEmailCubit final : public kestrum::core::Cubit<AppValidateEmailState>
{
    Q_OBJECT
public:
    explicit ValidateEmailCubit(users::CurrentUserRepository &currentUser,
                                QObject *parent = nullptr);

    QCoro::Task<void> updateUserEmail(QString email);

private:
    users::CurrentUserRepository &m_currentUser;
};

} // namespace halvane::login
