#pragma once

#include "kestrum_common/login/otp_login_state.h"

#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

namespace kestrum::common {

class OtpLoginRepository;

// One one-time-code sign-in attempt. A send while the first send runs and a validation while
// one runs are dropped; a closed cubit publishes nothing more.
class OtpLoginCubit : public core::Cubit<OtpLoginState>
{
    Q_OBJECT
public:
    explicit OtpLoginCubit(OtpLoginRepository &repository, QObject *parent = nullptr);

    QCoro::Task<void> sendCode(QString user);
    QCoro::Task<void> validateCode(QString code, QString user);
    void reset();

private:
    OtpLoginRepository &m_repository;
};

} // namespace kestrum::common
