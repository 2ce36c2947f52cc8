#pragma once

#include "annotation_editor/editor_3d/workers/worker_pool_mailbox.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QVariant>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace annotation_editor {

// The sizes of a worker pool: it runs between minWorkers and maxWorkers threads, each one
// request at a time.
struct WorkerPoolSettings
{
    int minWorkers = 1;
    int maxWorkers = 4;
};

// The error of a request that a stopped pool refused or dropped from its queue, and of a
// result whose receiver was gone when it arrived.
class WorkerPoolError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A pool of persistent background threads, each owning one Service made by the entry point
// inside that thread. Requests are numbered operations with a list of message arguments; they
// queue first in first out and go to the first worker without a task. Results reach the
// thread that created the pool by a queued call into the request's promise, and are dropped
// (the future fails) when the request's receiver is gone by then.
//
// Messages are implicitly shared Qt values (maps, lists, numbers, texts, byte arrays); a
// worker must not change what it receives. The pool is shared-owned: whoever stops it may
// keep it alive until its start-up has finished. Destroying it stops it and joins its threads
// (running requests finish first), so it must be destroyed on the creating thread.
template <typename Service>
class WorkerPool final : public std::enable_shared_from_this<WorkerPool<Service>>
{
public:
    using EntryPoint = std::function<std::unique_ptr<Service>()>;
    using Operation = std::function<QVariant(Service &, const QVariantList &)>;
    using Operations = std::map<int, Operation>;

    [[nodiscard]] static std::shared_ptr<WorkerPool>
    create(EntryPoint entryPoint, Operations operations, WorkerPoolSettings settings = {})
    {
        return std::shared_ptr<WorkerPool>(
            new WorkerPool(std::move(entryPoint), std::move(operations), settings));
    }

    ~WorkerPool()
    {
        stop();
        for (std::thread &thread : m_threads)
            thread.join();
    }
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Starts max(queued, 1) workers within the settings, less those running or starting. The
    // future completes when those workers have made their services, or fails with the first
    // error an entry point threw.
    QFuture<void> start()
    {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        auto future = promise->future();
        std::vector<std::shared_ptr<WorkerStart>> started;
        {
            std::lock_guard lock(m_shared->mutex);
            if (m_shared->stopped) {
                promise->setException(std::make_exception_ptr(
                    WorkerPoolError("The worker pool was stopped before it started")));
                promise->finish();
                return future;
            }
            started = growLocked();
        }
        waitForStarts(std::move(started), std::move(promise));
        return future;
    }

    // Queues operation number `operation`; the receiver (on the creating thread) must still
    // exist when the result arrives, or the result is dropped. A stopped pool refuses.
    QFuture<QVariant> run(int operation, QVariantList arguments, QObject *receiver = nullptr)
    {
        auto promise = std::make_shared<QPromise<QVariant>>();
        promise->start();
        auto future = promise->future();
        Request request{operation, std::move(arguments), QPointer<QObject>(receiver),
                        receiver != nullptr, promise};
        {
            std::lock_guard lock(m_shared->mutex);
            if (m_shared->stopped) {
                promise->setException(std::make_exception_ptr(
                    WorkerPoolError("The worker pool is stopped and takes no requests")));
                promise->finish();
                return future;
            }
            m_shared->queue.push_back(std::move(request));
            (void)growLocked();
        }
        m_shared->wake.notify_one();
        return future;
    }

    // Refuses every later request and fails the queued ones; running requests finish and
    // deliver. Safe to call more than once.
    void stop()
    {
        std::deque<Request> dropped;
        {
            std::lock_guard lock(m_shared->mutex);
            if (m_shared->stopped)
                return;
            m_shared->stopped = true;
            dropped.swap(m_shared->queue);
        }
        m_shared->wake.notify_all();
        for (Request &request : dropped) {
            request.promise->setException(std::make_exception_ptr(
                WorkerPoolError("The worker pool was stopped before the request ran")));
            request.promise->finish();
        }
    }

    [[nodiscard]] bool isStopped() const
    {
        std::lock_guard lock(m_shared->mutex);
        return m_shared->stopped;
    }
    // Workers running or starting.
    [[nodiscard]] int workerCount() const
    {
        std::lock_guard lock(m_shared->mutex);
        return m_shared->workers;
    }

private:
    struct Request
    {
        int operation = 0;
        QVariantList arguments;
        QPointer<QObject> receiver;
        bool hasReceiver = false;
        std::shared_ptr<QPromise<QVariant>> promise;
    };
    // How one worker's start-up ended; written by the worker under the shared mutex.
    struct WorkerStart
    {
        bool done = false;
        std::exception_ptr error;
    };
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable started;
        std::deque<Request> queue;
        bool stopped = false;
        int workers = 0;
        // Receives the queued deliveries on the creating thread; freed there.
        std::shared_ptr<WorkerPoolMailbox> mailbox;
    };

    WorkerPool(EntryPoint entryPoint, Operations operations, WorkerPoolSettings settings)
        : m_entryPoint(std::move(entryPoint)),
          m_operations(std::make_shared<const Operations>(std::move(operations))),
          m_settings(settings), m_shared(std::make_shared<Shared>())
    {
        m_settings.minWorkers = std::max(1, m_settings.minWorkers);
        m_settings.maxWorkers = std::max(m_settings.minWorkers, m_settings.maxWorkers);
        m_shared->mailbox = std::shared_ptr<WorkerPoolMailbox>(
            new WorkerPoolMailbox, [](WorkerPoolMailbox *mailbox) { mailbox->deleteLater(); });
    }

    // Starts workers up to min(max(queued, 1), max) (at least the minimum); caller holds the
    // mutex.
    std::vector<std::shared_ptr<WorkerStart>> growLocked()
    {
        const int wanted = std::clamp(std::max(static_cast<int>(m_shared->queue.size()), 1),
                                      m_settings.minWorkers, m_settings.maxWorkers);
        std::vector<std::shared_ptr<WorkerStart>> started;
        while (m_shared->workers < wanted) {
            auto start = std::make_shared<WorkerStart>();
            ++m_shared->workers;
            m_threads.emplace_back(&WorkerPool::workerMain, m_shared, m_entryPoint, m_operations,
                                   start);
            started.push_back(std::move(start));
        }
        return started;
    }

    // Completes the start promise from a helper thread once every given worker has started.
    void waitForStarts(std::vector<std::shared_ptr<WorkerStart>> starts,
                       std::shared_ptr<QPromise<void>> promise)
    {
        if (starts.empty()) {
            promise->finish();
            return;
        }
        auto shared = m_shared;
        m_threads.emplace_back([shared, starts = std::move(starts), promise] {
            std::exception_ptr error;
            {
                std::unique_lock lock(shared->mutex);
                shared->started.wait(lock, [&] {
                    return std::all_of(starts.begin(), starts.end(),
                                       [](const auto &start) { return start->done; });
                });
                for (const auto &start : starts)
                    if (start->error && !error)
                        error = start->error;
            }
            deliver(shared->mailbox, {}, false, [promise, error] {
                if (error)
                    promise->setException(error);
                promise->finish();
            });
        });
    }

    // Runs `completion` on the creating thread unless the receiver it names is gone; a
    // dropped completion's promise is failed there instead.
    template <typename Completion>
    static void deliver(const std::shared_ptr<WorkerPoolMailbox> &mailbox,
                        QPointer<QObject> receiver, bool hasReceiver, Completion completion,
                        std::shared_ptr<QPromise<QVariant>> dropped = {})
    {
        mailbox->post(
            [receiver, hasReceiver, completion = std::move(completion), dropped]() mutable {
                if (hasReceiver && !receiver) {
                    if (dropped) {
                        dropped->setException(std::make_exception_ptr(
                            WorkerPoolError("The receiver of the worker result is gone")));
                        dropped->finish();
                    }
                    return;
                }
                completion();
            });
    }

    static void workerMain(std::shared_ptr<Shared> shared, EntryPoint entryPoint,
                           std::shared_ptr<const Operations> operations,
                           std::shared_ptr<WorkerStart> start)
    {
        std::unique_ptr<Service> service;
        try {
            service = entryPoint();
        } catch (...) {
            start->error = std::current_exception();
        }
        {
            std::lock_guard lock(shared->mutex);
            start->done = true;
            if (!service)
                --shared->workers;
        }
        shared->started.notify_all();
        if (!service) {
            // A worker that could not start leaves its queued requests to the others; when
            // none is left they stay queued until the pool stops.
            return;
        }
        for (;;) {
            Request request;
            {
                std::unique_lock lock(shared->mutex);
                shared->wake.wait(lock, [&] { return shared->stopped || !shared->queue.empty(); });
                if (shared->stopped && shared->queue.empty())
                    return;
                request = std::move(shared->queue.front());
                shared->queue.pop_front();
            }
            QVariant result;
            std::exception_ptr error;
            try {
                const auto found = operations->find(request.operation);
                if (found == operations->end())
                    throw WorkerPoolError("Unknown worker operation " +
                                          std::to_string(request.operation));
                result = found->second(*service, request.arguments);
            } catch (...) {
                error = std::current_exception();
            }
            // The arguments may hold the last reference to large buffers: free them here.
            request.arguments.clear();
            auto promise = request.promise;
            deliver(
                shared->mailbox, request.receiver, request.hasReceiver,
                [promise, result = std::move(result), error] {
                    if (error)
                        promise->setException(error);
                    else
                        promise->addResult(result);
                    promise->finish();
                },
                promise);
        }
    }

    EntryPoint m_entryPoint;
    std::shared_ptr<const Operations> m_operations;
    WorkerPoolSettings m_settings;
    std::shared_ptr<Shared> m_shared;
    std::vector<std::thread> m_threads;
};

} // namespace annotation_editor
