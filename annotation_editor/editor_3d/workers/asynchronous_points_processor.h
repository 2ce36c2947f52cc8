#pragma once

#include "annotation_editor/editor_3d/workers/point_processing.h"
#include "annotation_editor/editor_3d/workers/worker_pool.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>

#include <memory>
#include <vector>

namespace kestrum::binary {
class TypedArray;
}
namespace kestrum::common {
struct Box3;
}

namespace annotation_editor {

// Finds the points of a frame inside the points chunk box in a pool of one to four workers.
// Lives on the UI thread; results of requests still running when it is destroyed are dropped.
class AsynchronousPointsProcessor final : public QObject
{
public:
    using Pool = WorkerPool<AsyncPointProcessorService>;
    static constexpr int kProcessPointsOperation = 1;

    // Creates the pool and starts it at once.
    explicit AsynchronousPointsProcessor(QObject *parent = nullptr);
    // The same with another entry point for the workers' services.
    explicit AsynchronousPointsProcessor(Pool::EntryPoint entryPoint, QObject *parent = nullptr);
    ~AsynchronousPointsProcessor() override;

    // Fails with the pool's start-up error, with WorkerPoolError once disposed, or with what
    // the worker threw. The positions are shared with the worker, not copied; nobody may write
    // them meanwhile.
    [[nodiscard]] QCoro::Task<std::vector<PointsProcessorResult>>
    processPoints(const kestrum::common::Box3 &chunkBox,
                  std::shared_ptr<const kestrum::binary::TypedArray> positions,
                  const WorldVector &sensorPosition);

    // Stops the pool once its start-up has finished, without waiting; queued requests fail.
    void dispose();

    [[nodiscard]] QFuture<void> started() const { return m_started; }
    // The worker-side operations table.
    [[nodiscard]] static Pool::Operations operations();

private:
    [[nodiscard]] QCoro::Task<std::vector<PointsProcessorResult>>
    runProcessPoints(QVariant message);

    std::shared_ptr<Pool> m_pool;
    QFuture<void> m_started;
    bool m_disposed = false;
};

} // namespace annotation_editor
