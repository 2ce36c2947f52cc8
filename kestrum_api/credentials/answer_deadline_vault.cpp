#include "answer_deadline_vault.h"

#include "kestrum_core/time/clock.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

namespace kestrum::api {

namespace {

// The first of the service's answer and the deadline; whatever comes second is dropped.
template <typename T> struct DeadlineRace
{
    QPromise<T> promise;
    bool settled = false;

    DeadlineRace() { promise.start(); }

    void succeed(T value)
    {
        if (settled)
            return;
        settled = true;
        promise.addResult(std::move(value));
        promise.finish();
    }
    void fail(std::exception_ptr error)
    {
        if (settled)
            return;
        settled = true;
        promise.setException(std::move(error));
        promise.finish();
    }
};

using ReadRace = DeadlineRace<std::optional<QString>>;
using ChangeRace = DeadlineRace<bool>;

// Each runs the service's operation to its end, whenever that is, and reports it to the race.
QCoro::Task<void> runDeadlineRead(std::shared_ptr<CredentialVault> service, QString key,
                                  std::shared_ptr<ReadRace> race)
{
    try {
        QCoro::Task<std::optional<QString>> reading = service->read(key);
        std::optional<QString> value = co_await std::move(reading);
        race->succeed(std::move(value));
    } catch (...) {
        race->fail(std::current_exception());
    }
}

QCoro::Task<void> runDeadlineChange(std::shared_ptr<CredentialVault> service, QString key,
                                    std::optional<QString> secret, std::shared_ptr<ChangeRace> race)
{
    try {
        QCoro::Task<void> changing = secret ? service->write(key, *secret) : service->remove(key);
        co_await std::move(changing);
        race->succeed(true);
    } catch (...) {
        race->fail(std::current_exception());
    }
}

template <typename T>
QCoro::Task<T> awaitRaceWithin(core::Clock &clock, std::chrono::milliseconds limit,
                               std::shared_ptr<DeadlineRace<T>> race)
{
    const std::unique_ptr<core::ClockTimer> deadline = clock.createTimer();
    QObject::connect(deadline.get(), &core::ClockTimer::timeout, deadline.get(), [race, limit] {
        race->fail(std::make_exception_ptr(
            CredentialVaultUnavailable("The credential service did not answer within " +
                                       std::to_string(limit.count()) + " ms")));
    });
    deadline->start(limit, /*singleShot=*/true);
    QFuture<T> answer = race->promise.future();
    co_return co_await answer;
}

} // namespace

AnswerDeadlineVault::AnswerDeadlineVault(std::shared_ptr<CredentialVault> service,
                                         core::Clock &clock, std::chrono::milliseconds limit)
    : m_service(std::move(service)), m_clock(clock), m_limit(limit)
{}

QCoro::Task<std::optional<QString>> AnswerDeadlineVault::read(QString key)
{
    auto race = std::make_shared<ReadRace>();
    runDeadlineRead(m_service, key, race);
    QCoro::Task<std::optional<QString>> answer = awaitRaceWithin(m_clock, m_limit, race);
    co_return co_await std::move(answer);
}

QCoro::Task<void> AnswerDeadlineVault::write(QString key, QString secret)
{
    auto race = std::make_shared<ChangeRace>();
    runDeadlineChange(m_service, key, secret, race);
    QCoro::Task<bool> answer = awaitRaceWithin(m_clock, m_limit, race);
    co_await std::move(answer);
}

QCoro::Task<void> AnswerDeadlineVault::remove(QString key)
{
    auto race = std::make_shared<ChangeRace>();
    runDeadlineChange(m_service, key, std::nullopt, race);
    QCoro::Task<bool> answer = awaitRaceWithin(m_clock, m_limit, race);
    co_await std::move(answer);
}

} // namespace kestrum::api
