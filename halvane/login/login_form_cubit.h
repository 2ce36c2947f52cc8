#pragma once

#include "halvane/login/login_form_state.h"

#include "kestrum_core/state/cubit.h"
#include "kestrum_core/time/clock.h"

#include <memory>

namespace halvane::login {

// The shared part of the two one-time-code form state holders: the flags, the error and the
// 60-second resend lock counted down once a second on the given clock.
template <typename State> class LoginFormCubitBase : public kestrum::core::Cubit<State>
{
public:
    static constexpr std::chrono::seconds kResendLock{60};

    explicit LoginFormCubitBase(kestrum::core::Clock &clock, QObject *parent = nullptr)
        : kestrum::core::Cubit<State>(State{}, parent), m_clock(clock)
    {}

    void setSendingCode(bool value)
    {
        update([&](State &s) { s.sendingCode = value; });
    }
    void setValidatingCode(bool value)
    {
        update([&](State &s) { s.validatingCode = value; });
    }
    void setError(std::optional<QString> error)
    {
        update([&](State &s) { s.error = std::move(error); });
    }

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

protected:
    template <typename Change> void update(Change &&change)
    {
        State next = this->state();
        change(next);
        this->emit(std::move(next));
    }
    void onClose() override
    {
        if (m_timer)
            m_timer->stop();
        kestrum::core::Cubit<State>::onClose();
    }

private:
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
