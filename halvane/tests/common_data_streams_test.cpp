#include "halvane/common/data/broadcast_stream_controller.h"
#include "halvane/common/data/data_modification.h"
#include "halvane/common/data/multi_streams_repository_data_cache.h"
#include "halvane/common/data/repeat_latest_stream.h"

#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace halvane;
using testing_support::processEvents;

namespace {

struct StreamItem
{
    int id;
    QString name;
    bool operator==(const StreamItem &) const = default;
};

bool sameId(const StreamItem &a, const StreamItem &b)
{
    return a.id == b.id;
}

// Records everything a listener receives, in order, as text.
struct Recorder
{
    QObject context;
    std::vector<QString> events;
    StreamSubscription subscription;

    template <typename T> void listenTo(Stream<T> &stream)
    {
        subscription = stream.listen(
            &context,
            StreamHandlers<T>{[this](const T &v) { events.push_back(QString::number(v)); },
                              [this](const std::exception_ptr &) { events.push_back("error"); },
                              [this] { events.push_back("done"); }});
    }
};

} // namespace

TEST(DataModification, AppliesEachKindWithoutTouchingTheGivenList)
{
    const std::vector<StreamItem> items{{1, "a"}, {2, "b"}, {1, "c"}};
    struct Case
    {
        const char *name;
        DataModification<StreamItem> change;
        std::vector<StreamItem> expected;
    };
    const Case cases[] = {
        {"added appends even when present",
         {DataModificationType::added, {1, "x"}},
         {{1, "a"}, {2, "b"}, {1, "c"}, {1, "x"}}},
        {"updated replaces only the first match",
         {DataModificationType::updated, {1, "x"}},
         {{1, "x"}, {2, "b"}, {1, "c"}}},
        {"removed drops every match", {DataModificationType::removed, {1, "x"}}, {{2, "b"}}},
        {"updated without a match copies", {DataModificationType::updated, {9, "x"}}, items},
        {"removed without a match copies", {DataModificationType::removed, {9, "x"}}, items},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.change.applyToList(items, sameId), c.expected);
    }
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(toString(DataModificationType::removed), "DataModificationType.removed");
}

TEST(BroadcastStreamController, DeliversQueuedToListenersPresentWhenAdded)
{
    BroadcastStreamController<int> controller;
    Recorder early;
    early.listenTo(controller);
    controller.add(1);
    EXPECT_TRUE(early.events.empty()) << "delivery must not happen inside add";
    Recorder late;
    late.listenTo(controller);
    controller.add(2);
    controller.close();
    processEvents();
    EXPECT_EQ(early.events, (std::vector<QString>{"1", "2", "done"}));
    EXPECT_EQ(late.events, (std::vector<QString>{"2", "done"}));
}

TEST(RepeatLatest, ValueSentBeforeAnyListenerReachesEveryLaterListenerFirst)
{
    BroadcastStreamController<int> source;
    auto stream = repeatLatest<int>(source);
    source.add(7);
    processEvents();
    Recorder first;
    first.listenTo(*stream);
    EXPECT_TRUE(first.events.empty()) << "the retained value arrives after listen returns";
    processEvents();
    Recorder second;
    second.listenTo(*stream);
    processEvents();
    EXPECT_EQ(first.events, (std::vector<QString>{"7"}));
    EXPECT_EQ(second.events, (std::vector<QString>{"7"}));
}

TEST(RepeatLatest, KeepsOrderWithQueuedDelivery)
{
    BroadcastStreamController<int> source;
    auto stream = repeatLatest<int>(source);

    // Joins between two sends and their delivery: receives both, in order.
    source.add(1);
    source.add(2);
    Recorder between;
    between.listenTo(*stream);
    processEvents();
    EXPECT_EQ(between.events, (std::vector<QString>{"1", "2"}));

    // Joins after both were delivered: receives only the second.
    Recorder after;
    after.listenTo(*stream);
    processEvents();
    EXPECT_EQ(after.events, (std::vector<QString>{"2"}));

    // Joins while a newer value is queued: the retained value still comes first.
    source.add(3);
    Recorder racing;
    racing.listenTo(*stream);
    processEvents();
    EXPECT_EQ(racing.events, (std::vector<QString>{"2", "3"}));
}

TEST(RepeatLatest, ErrorsReachCurrentListenersOnlyAndAreNotReplayed)
{
    BroadcastStreamController<int> source;
    auto stream = repeatLatest<int>(source);
    Recorder present;
    present.listenTo(*stream);
    source.add(5);
    source.addError(std::make_exception_ptr(std::runtime_error("boom")));
    processEvents();
    Recorder late;
    late.listenTo(*stream);
    processEvents();
    EXPECT_EQ(present.events, (std::vector<QString>{"5", "error"}));
    EXPECT_EQ(late.events, (std::vector<QString>{"5"}));
}

TEST(RepeatLatest, AfterSourceDoneNewListenersCloseAtOnceWithoutValue)
{
    BroadcastStreamController<int> source;
    auto stream = repeatLatest<int>(source);
    Recorder present;
    present.listenTo(*stream);
    source.add(4);
    source.close();
    processEvents();
    Recorder late;
    late.listenTo(*stream);
    processEvents();
    EXPECT_EQ(present.events, (std::vector<QString>{"4", "done"}));
    EXPECT_EQ(late.events, (std::vector<QString>{"done"}));
}

TEST(RepeatLatest, CancelledListenerAndAbsentValueGetNothing)
{
    BroadcastStreamController<std::optional<int>> source;
    auto stream = repeatLatest<std::optional<int>>(source);
    QObject context;
    std::vector<std::optional<int>> received;
    auto subscription =
        stream->listen(&context, [&](const std::optional<int> &v) { received.push_back(v); });
    source.add(1);
    source.add(std::nullopt);
    processEvents();
    EXPECT_EQ(received, (std::vector<std::optional<int>>{1, std::nullopt}));

    // An absent value counts as none: a late listener receives nothing retained.
    std::vector<std::optional<int>> late;
    stream->listen(&context, [&](const std::optional<int> &v) { late.push_back(v); });
    subscription.cancel();
    processEvents();
    EXPECT_TRUE(late.empty());
    source.add(2);
    processEvents();
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(late, (std::vector<std::optional<int>>{2}));
}

TEST(RepeatLatest, ListenerThatThrowsDoesNotStopOthers)
{
    BroadcastStreamController<int> source;
    auto stream = repeatLatest<int>(source);
    QObject context;
    stream->listen(&context, [](const int &) { throw std::runtime_error("listener failed"); });
    int seen = 0;
    stream->listen(&context, [&](const int &v) { seen = v; });
    source.add(9);
    processEvents();
    EXPECT_EQ(seen, 9);
}

TEST(MultiStreamsRepositoryDataCache, SameKeySameStreamAndSendsBeforeListening)
{
    MultiStreamsRepositoryDataCache<std::pair<QString, QString>, int> cache;
    const auto key = std::make_pair(QStringLiteral("owner"), QStringLiteral("slug"));
    cache.sendToStream(key, 11);
    const CachedStream<int> first = cache.getStream(key);
    EXPECT_FALSE(first.isNew) << "sendToStream creates the entry";
    const CachedStream<int> second = cache.getStream(key);
    EXPECT_EQ(&first.stream, &second.stream);
    const CachedStream<int> other = cache.getStream({"owner", "other"});
    EXPECT_TRUE(other.isNew);
    EXPECT_NE(&other.stream, &first.stream);

    Recorder a;
    a.listenTo(first.stream);
    processEvents();
    Recorder b;
    b.listenTo(first.stream);
    processEvents();
    EXPECT_EQ(a.events, (std::vector<QString>{"11"}));
    EXPECT_EQ(b.events, (std::vector<QString>{"11"}));
    cache.sendToStream(key, 12);
    processEvents();
    EXPECT_EQ(a.events, (std::vector<QString>{"11", "12"}));
}
