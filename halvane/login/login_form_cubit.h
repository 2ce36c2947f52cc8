#pragma once

#include "halvane/login/login_form_state.h"

#include "kestrum_common/login/otp_login_repository.h"
#include "kestrum_core/state/cubit.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_core/utils/exception_text.h"

#include <QPointer>

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace halvane::login {

// The one state holder of a one-time-code form: which step shows (the address or the code),
// the request running, the last error and the 60-second resend lock counted down once a
// second on the given clock. It sends and checks the codes through the repository itself;
// its form only renders its state.
template <typename State> class LoginFormCubitBase : public kestrum::core::Cubit<State>
{
public:
    static constexpr std::chrono::seconds kResendLock{60};

    LoginFormCubitBase(kestrum::common::OtpLoginRepository &repository, kestrum::core::Clock &clock,
                       QObject *parent = nullptr)
        : kestrum::core::Cubit<State>(State{}, parent), m_repository(repository), m_clock(clock)
    {}

    // Sends a code to the user; from the code step this is a resend. A send while one runs is
    // dropped. Success shows the code step and locks resending; a failure shows the address
    // step with the error.
    QCoro::Task<void> sendCode(QString user)
    {
        if (this->state().sendingCode)
            co_return;
        update([](State &s) {
            s.sendingCode = true;
            s.validatingCode = false;
            s.error.reset();
        });
        QPointer<LoginFormCubitBase> self(this);
        std::exception_ptr failure;
        try {
            auto sending = m_repository.sendCode(user);
            co_await sending;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || self->isClosed())
            co_return;
        if (failure) {
            const QString text = kestrum::core::exceptionText(failure);
            update([&text](State &s) {
                s.sendingCode = false;
                s.onCodeStep = false;
                s.error = text;
            });
            co_return;
        }
        update([](State &s) {
            s.sendingCode = false;
            s.onCodeStep = true;
        });
        startCountdown();
    }

    // Exchanges the code for the tokens; nothing on failure, which stays on the code step with
    // the error. A check while one runs is dropped.
    QCoro::Task<std::optional<kestrum::common::OtpTokens>> validateCode(QString code, QString user)
    {
        if (this->state().validatingCode)
            co_return std::nullopt;
        update([](State &s) {
            s.validatingCode = true;
            s.sendingCode = false;
            s.error.reset();
        });
        QPointer<LoginFormCubitBase> self(this);
        std::exception_ptr failure;
        kestrum::common::OtpTokens tokens;
        try {
            auto validating = m_repository.validateCode(code, user);
            tokens = co_await validating;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || self->isClosed())
            co_return std::nullopt;
        if (failure) {
            const QString text = kestrum::core::exceptionText(failure);
            update([&text](State &s) {
                s.validatingCode = false;
                s.error = text;
            });
            co_return std::nullopt;
        }
        update([](State &s) { s.validatingCode = false; });
        co_return tokens;
    }

    // Back to the address step, without the last error.
    void backToAddress()
    {
        update([](State &s) {
            s.onCodeStep = false;
            s.error.reset();
        });
    }

    void setError(std::optional<QString> error)
    {
        update([&](State &s) { s.error = std::move(error); });
    }

protected:
    template <typename Change> void update(Change &&change)
    {
        State next = this->state();
        change(next);
        // A copy: GCC 12 warns falsely about moving the state's optional members here.
        this->emit(next);
    }
    void onClose() override
    {
        if (m_timer)
            m_timer->stop();
        kestrum::core::Cubit<State>::onClose();
    }

private:
    // Locks resending for 60 s; restarting replaces the running countdown.
    void startCountdown()
    {
        update([](State &s) { s.timeToRetry = kResendLock; });
        m_timer = m_clock.createTimer(this);
        QObject::connect(m_timer.get(), &kestrum::core::ClockTimer::timeout, this, [this] {
            if (this->isClosed() || this->state().timeToRetry <= std::chrono::milliseconds(0)) {
                m_timer->stop();
                return;
            }
            const auto left = std::chrono::seconds(wholeSeconds(this->state().timeToRetry) - 1);
            update([&](State &s) { s.timeToRetry = left; });
        });
        m_timer->start(std::chrono::seconds(1), false);
    }

    kestrum::common::OtpLoginRepository &m_repository;
    kestrum::core::Clock &m_clock;
    std::unique_ptr<kestrum::core::ClockTimer> m_timer;
};

class EmailLoginFormCubit final : public LoginFormCubitBase<EmailLoginFormState>
{
    Q_OBJECT
public:
    using LoginFormCubitBase::LoginFormCubitBase;
    void onEmailChanged(const QString &email)
    {
        update([&](EmailLoginFormState &s) { s.email = email; });
    }
};

class SmsLoginFormCubit final : public LoginFormCubitBase<SmsLoginFormState>
{
    Q_OBJECT
public:
    using LoginFormCubitBase::LoginFormCubitBase;
    void onPhoneChanged(const QString &phone)
    {
        update([&](SmsLoginFormState &s) { s.phone = phone; });
    }
    void onCountryChanged(const QString &countryCode, const QString &dialCode)
    {
        update([&](SmsLoginFormState &s) {
            s.countryCode = countryCode;
            s.countryDialCode = dialCode;
        });
    }
};

} // namespace halvane::login
