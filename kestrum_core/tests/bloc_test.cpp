#include "kestrum_core/state/bloc.h"

#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using kestrum::core::Bloc;
using kestrum::core::Emitter;
using kestrum::core::EventTransform;
using kestrum::core::ManualClock;
using namespace std::chrono_literals;

namespace {

struct Append
{
    QString text;
    int delayMs = 0;
};
struct Fail
{
};
using LogEvent = std::variant<Append, Fail>;

struct LogState
{
    QStringList entries;
    bool operator==(const LogState &) const = default;
};

// Appends each event's text after an optional delay on a manual clock.
class LogBloc final : public Bloc<LogEvent, LogState>
{
public:
    LogBloc(ManualClock &clock, EventTransform transform) : Bloc(LogState{}), m_clock(clock)
    {
        on<Append>(
            [this](const Append &event, Emitter<LogState> emit) -> QCoro::Task<void> {
                if (event.delayMs > 0)
                    co_await kestrum::core::sleepFor(m_clock,
                                                     std::chrono::milliseconds(event.delayMs));
                LogState next = state();
                next.entries.append(event.text);
                emit(next);
            },
            transform);
        on<Fail>(
            [](const Fail &, Emitter<LogState>) { throw std::runtime_error("handler failed"); });
    }

    int errors = 0;

protected:
    void onError(const std::exception_ptr &) override { ++errors; }

private:
    ManualClock &m_clock;
};

QStringList runDelayedPair(EventTransform transform)
{
    ManualClock clock;
    LogBloc bloc(clock, transform);
    bloc.add(Append{QStringLiteral("slow"), 100});
    bloc.add(Append{QStringLiteral("fast"), 10});
    testing_support::processEvents();
    for (int i = 0; i < 20; ++i) {
        clock.advance(10ms);
        testing_support::processEvents();
    }
    return bloc.state().entries;
}

} // namespace

TEST(Bloc, EventTransformsDecideHowOverlappingHandlersRun)
{
    struct Case
    {
        const char *name;
        EventTransform transform;
        QStringList expected;
    };
    const Case cases[] = {
        {"concurrent handlers finish in their own time",
         EventTransform::Concurrent,
         {"fast", "slow"}},
        {"sequential handlers keep arrival order", EventTransform::Sequential, {"slow", "fast"}},
        {"droppable ignores events while one runs", EventTransform::Droppable, {"slow"}},
        {"restartable cuts the earlier handler off", EventTransform::Restartable, {"fast"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runDelayedPair(c.transform), c.expected);
    }
}

TEST(Bloc, TakesEventsInArrivalOrderFromTheEventLoop)
{
    ManualClock clock;
    LogBloc bloc(clock, EventTransform::Concurrent);
    bloc.add(Append{QStringLiteral("a")});
    bloc.add(Append{QStringLiteral("b")});
    EXPECT_TRUE(bloc.state().entries.isEmpty()) << "add must not run the handler inline";
    testing_support::processEvents();
    EXPECT_EQ(bloc.state().entries, (QStringList{"a", "b"}));
}

TEST(Bloc, AnEscapingExceptionGoesToOnErrorAndTheBlocKeepsWorking)
{
    ManualClock clock;
    LogBloc bloc(clock, EventTransform::Concurrent);
    bloc.add(Fail{});
    bloc.add(Append{QStringLiteral("after")});
    testing_support::processEvents();
    EXPECT_EQ(bloc.errors, 1);
    EXPECT_EQ(bloc.state().entries, (QStringList{"after"}));
}

namespace {

struct Fetch
{
    QUrl url;
};
using FetchEvent = std::variant<Fetch>;
struct FetchState
{
    QByteArray body;
    bool operator==(const FetchState &) const = default;
};

// Awaits an HTTP answer inside a handler, as every repository-backed holder does. Counts the
// handler's resumptions after the answer in `resumed`, which outlives the bloc.
class FetchBloc final : public Bloc<FetchEvent, FetchState>
{
public:
    FetchBloc(QNetworkAccessManager &network, std::shared_ptr<int> resumed)
        : Bloc(FetchState{}), m_network(network), m_resumed(std::move(resumed))
    {
        on<Fetch>([this](const Fetch &event, Emitter<FetchState> emit) -> QCoro::Task<void> {
            QPointer self(this);
            const std::shared_ptr<int> resumed = m_resumed;
            // The manager owns the reply; the handler hands it back when done.
            QPointer<QNetworkReply> reply = m_network.get(QNetworkRequest(event.url));
            co_await reply.data();
            ++*resumed;
            if (reply)
                reply->deleteLater();
            if (!self || isClosed())
                co_return;
            emit(FetchState{reply ? reply->readAll() : QByteArray()});
        });
    }

private:
    QNetworkAccessManager &m_network;
    std::shared_ptr<int> m_resumed;
};

} // namespace

TEST(Bloc, ClosedWhileAwaitingAnHttpAnswerPublishesNothingAfterwards)
{
    testing_support::HttpTestServer server;
    testing_support::HttpResponse slow = testing_support::HttpResponse::text(200, "late");
    slow.delayMs = 150;
    server.enqueue(slow);
    QNetworkAccessManager network;

    auto resumed = std::make_shared<int>(0);
    FetchBloc bloc(network, resumed);
    QObject context;
    int published = 0;
    bloc.listen(&context, [&](const FetchState &) { ++published; });
    bloc.add(Fetch{server.url("/slow")});
    ASSERT_TRUE(server.waitForRequests(1));
    bloc.close();
    // The answer arrives and the handler goes on after the close, publishing nothing.
    ASSERT_TRUE(testing_support::waitUntil([&] { return *resumed == 1; }));
    testing_support::processEvents();
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(bloc.state().body.isEmpty());
}

TEST(Bloc, DestroyedWhileAwaitingAnHttpAnswerDoesNotTouchFreedMemory)
{
    testing_support::HttpTestServer server;
    testing_support::HttpResponse slow = testing_support::HttpResponse::text(200, "late");
    slow.delayMs = 150;
    server.enqueue(slow);
    QNetworkAccessManager network;

    auto resumed = std::make_shared<int>(0);
    auto bloc = std::make_unique<FetchBloc>(network, resumed);
    bloc->add(Fetch{server.url("/slow")});
    ASSERT_TRUE(server.waitForRequests(1));
    bloc.reset();
    // The handler resumes after its bloc is gone and returns at its guard; under
    // AddressSanitizer a use of the freed bloc would abort here.
    ASSERT_TRUE(testing_support::waitUntil([&] { return *resumed == 1; }));
    testing_support::processEvents();
    EXPECT_EQ(*resumed, 1);
}
