#pragma once

#include "annotation_editor/editor_3d/navigation/frame_data_service_request.h"
#include "annotation_editor/editor_3d/workers/worker_pool.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>

#include <memory>

namespace kestrum::binary {
class TypedArray;
}

namespace annotation_editor {

class PointCloudApproximationOctree;

// Builds the octree approximations of frames in a pool of one to four workers; the trees come
// back in the flat form and are rebuilt on the UI thread.
class AsynchronousOctreeForApproximationCreator final : public QObject
{
public:
    using Pool = WorkerPool<AsyncOctreeForApproximationService>;
    static constexpr int kApproximateFrameDataOperation = 1;

    // Creates the pool and starts it at once.
    explicit AsynchronousOctreeForApproximationCreator(QObject *parent = nullptr);
    explicit AsynchronousOctreeForApproximationCreator(Pool::EntryPoint entryPoint,
                                                       QObject *parent = nullptr);
    ~AsynchronousOctreeForApproximationCreator() override;

    // Fails with the pool's start-up error, WorkerPoolError once disposed, what the worker
    // threw or OctreeFormatError. The positions are shared with the worker, not copied.
    [[nodiscard]] QCoro::Task<std::shared_ptr<PointCloudApproximationOctree>>
    approximateFrameData(int maxDepth, std::shared_ptr<const kestrum::binary::TypedArray> positions,
                         const OctreeVector &sensorPosition);

    // Stops the pool once its start-up has finished, without waiting; queued requests fail.
    void dispose();

    [[nodiscard]] QFuture<void> started() const { return m_started; }
    [[nodiscard]] static Pool::Operations operations();

private:
    [[nodiscard]] QCoro::Task<std::shared_ptr<PointCloudApproximationOctree>>
    runApproximation(QVariant message);

    std::shared_ptr<Pool> m_pool;
    QFuture<void> m_started;
    bool m_disposed = false;
};

} // namespace annotation_editor
