#pragma once

#include "annotation_editor/editor_3d/workers/worker_pool.h"

#include <QCoroFuture>
#include <QCoroTask>

namespace annotation_editor {

// Stops the pool once its start-up has ended (well or not). The task holds the pool, so the
// owner may go away meanwhile; requests queued until then fail when the pool stops.
template <typename Service>
QCoro::Task<void> stopWorkerPoolAfterStart(std::shared_ptr<WorkerPool<Service>> pool,
                                           QFuture<void> started)
{
    try {
        co_await started;
    } catch (...) {
        // A failed start-up was reported to every request; the pool is stopped all the same.
    }
    pool->stop();
}

} // namespace annotation_editor
