#pragma once

#include "kestrum_api/extensions/api_request.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/paginated_body.h"

#include <QUrl>

#include <QCoroTask>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kestrum::api {

// The items of one streamed list, in body order, to every current listener. An error event
// for each item that fails to read; at most one error that ends the body; then done. Keeps no
// events, but the body is read only from the first listener on. When the last listener
// cancels, the connection closes.
template <typename T> class PaginatedItems
{
public:
    using ItemReader = std::function<T(const Json &)>;
    struct Listener
    {
        std::function<void(const T &)> onItem;
        std::function<void(std::exception_ptr)> onError;
        std::function<void()> onDone;
    };

    PaginatedItems(std::unique_ptr<PaginatedBody> body, ItemReader reader)
        : m_body(std::move(body)), m_reader(std::move(reader))
    {}
    ~PaginatedItems()
    {
        if (m_body)
            m_body->cancel();
    }
    PaginatedItems(const PaginatedItems &) = delete;
    PaginatedItems &operator=(const PaginatedItems &) = delete;

    // Returns the listener's id for cancel().
    std::uint64_t listen(Listener listener)
    {
        const std::uint64_t id = ++m_lastId;
        if (m_done) {
            if (listener.onDone)
                listener.onDone();
            return id;
        }
        m_listeners.push_back({id, std::move(listener)});
        if (!m_started) {
            m_started = true;
            m_body->startReading([this](const Json &item) { deliver(item); },
                                 [this](std::exception_ptr error) { broadcastError(error); },
                                 [this] { finish(); });
        }
        return id;
    }

    void cancel(std::uint64_t id)
    {
        for (auto &entry : m_listeners) {
            if (entry.first == id)
                entry.first = 0;
        }
        compact();
        if (m_started && !m_done && liveCount() == 0) {
            m_done = true;
            m_body->cancel();
        }
    }

    [[nodiscard]] bool isDone() const { return m_done; }

private:
    void deliver(const Json &json)
    {
        std::optional<T> item;
        try {
            item.emplace(m_reader(json));
        } catch (...) {
            broadcastError(std::current_exception());
            return;
        }
        ++m_dispatching;
        for (std::size_t i = 0; i < m_listeners.size(); ++i) {
            if (m_listeners[i].first != 0 && m_listeners[i].second.onItem)
                m_listeners[i].second.onItem(*item);
        }
        --m_dispatching;
        compact();
    }
    void broadcastError(std::exception_ptr error)
    {
        ++m_dispatching;
        for (std::size_t i = 0; i < m_listeners.size(); ++i) {
            if (m_listeners[i].first != 0 && m_listeners[i].second.onError)
                m_listeners[i].second.onError(error);
        }
        --m_dispatching;
        compact();
    }
    void finish()
    {
        m_done = true;
        auto listeners = std::move(m_listeners);
        m_listeners.clear();
        for (auto &entry : listeners) {
            if (entry.first != 0 && entry.second.onDone)
                entry.second.onDone();
        }
    }
    void compact()
    {
        if (m_dispatching != 0)
            return;
        std::erase_if(m_listeners, [](const auto &entry) { return entry.first == 0; });
    }
    [[nodiscard]] std::size_t liveCount() const
    {
        std::size_t count = 0;
        for (const auto &entry : m_listeners)
            count += entry.first != 0 ? 1 : 0;
        return count;
    }

    std::unique_ptr<PaginatedBody> m_body;
    ItemReader m_reader;
    std::vector<std::pair<std::uint64_t, Listener>> m_listeners;
    std::uint64_t m_lastId = 0;
    int m_dispatching = 0;
    bool m_started = false;
    bool m_done = false;
};

// A streamed list and its paging data, given once the answer's head has arrived.
template <typename T> struct PaginatedStream
{
    std::shared_ptr<PaginatedItems<T>> stream;
    // "x-page-count" as a decimal integer; 0 when missing or not a number.
    int pageCount = 0;
    // "x-page-next" as an address; empty when missing. Its "cursor" is the next page's.
    QUrl nextPage;
};

namespace paginated_detail {
// Applies the client's request functions, sends the request and waits for the head. Throws
// the sending failure, or ApiHttpException for a status outside 200-299.
QCoro::Task<std::unique_ptr<PaginatedBody>> open(Swagger &client, ApiRequest request);
int pageCount(const ApiHeaders &headers);
QUrl nextPage(const ApiHeaders &headers);
} // namespace paginated_detail

class ClientGetStream
{
public:
    template <typename T>
    static QCoro::Task<PaginatedStream<T>>
    getPaginatedStream(Swagger &client, ApiRequest request,
                       typename PaginatedItems<T>::ItemReader reader)
    {
        QCoro::Task<std::unique_ptr<PaginatedBody>> opening =
            paginated_detail::open(client, std::move(request));
        std::unique_ptr<PaginatedBody> body = co_await std::move(opening);
        PaginatedStream<T> result;
        result.pageCount = paginated_detail::pageCount(body->headers());
        result.nextPage = paginated_detail::nextPage(body->headers());
        result.stream = std::make_shared<PaginatedItems<T>>(std::move(body), std::move(reader));
        co_return result;
    }
};

} // namespace kestrum::api
