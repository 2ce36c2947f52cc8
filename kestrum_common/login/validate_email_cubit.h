#pragma once

#include "kestrum_common/login/validate_email_state.h"

#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

namespace kestrum::common {

class EmailLoginRepository;

// The known-e-mail check of the e-mail one-time-code form. A failed check publishes the
// answer false together with the error; a closed cubit publishes nothing more.
class ValidateEmailCubit : public core::Cubit<ValidateEmailState>
{
    Q_OBJECT
public:
    explicit ValidateEmailCubit(EmailLoginRepository &repository, QObject *parent = nullptr);

    QCoro::Task<void> validateEmail(QString email);

private:
    EmailLoginRepository &m_repository;
};

} // namespace kestrum::common
