#include "annotation_editor/editor_3d/navigation/asynchronous_octree_creator.h"

#include "annotation_editor/editor_3d/navigation/octree_flat_marshaller.h"
#include "annotation_editor/editor_3d/navigation/point_cloud_approximation_octree.h"
#include "annotation_editor/editor_3d/workers/worker_pool_lifecycle.h"

#include "kestrum_binary/typed_array.h"

#include <QCoroFuture>
#include <QPointer>

namespace annotation_editor {

AsynchronousOctreeForApproximationCreator::AsynchronousOctreeForApproximationCreator(
    QObject *parent)
    : AsynchronousOctreeForApproximationCreator(
          [] { return std::make_unique<AsyncOctreeForApproximationService>(); }, parent)
{}

AsynchronousOctreeForApproximationCreator::AsynchronousOctreeForApproximationCreator(
    Pool::EntryPoint entryPoint, QObject *parent)
    : QObject(parent), m_pool(Pool::create(std::move(entryPoint), operations()))
{
    m_started = m_pool->start();
}

AsynchronousOctreeForApproximationCreator::~AsynchronousOctreeForApproximationCreator()
{
    dispose();
}

AsynchronousOctreeForApproximationCreator::Pool::Operations
AsynchronousOctreeForApproximationCreator::operations()
{
    return {{kApproximateFrameDataOperation,
             [](AsyncOctreeForApproximationService &service, const QVariantList &arguments) {
                 if (arguments.size() != 1)
                     throw WorkerMessageError("approximateFrameData takes exactly one argument");
                 return QVariant(service.approximateFrameData(
                     FrameDataServiceRequestMarshaller::unmarshal(arguments.front())));
             }}};
}

QCoro::Task<std::shared_ptr<PointCloudApproximationOctree>>
AsynchronousOctreeForApproximationCreator::approximateFrameData(
    int maxDepth, std::shared_ptr<const kestrum::binary::TypedArray> positions,
    const OctreeVector &sensorPosition)
{
    // The message is built here, outside the coroutine, so the frame holds only Qt values.
    FrameDataServiceRequest request;
    request.points = HalfFloatCodes(std::move(positions));
    request.sensorPosition = sensorPosition;
    request.maxDepth = maxDepth;
    return runApproximation(FrameDataServiceRequestMarshaller::marshal(request));
}

QCoro::Task<std::shared_ptr<PointCloudApproximationOctree>>
AsynchronousOctreeForApproximationCreator::runApproximation(QVariant message)
{
    QPointer self(this);
    const auto pool = m_pool;
    const QFuture<void> started = m_started;
    co_await QFuture<void>(started);
    if (!self)
        throw WorkerPoolError("The octree creator was destroyed");
    // A braced argument list would put an initializer_list inside the coroutine frame, which
    // GCC 12 does not compile.
    QVariantList arguments;
    arguments.push_back(std::move(message));
    const QVariant reply =
        co_await pool->run(kApproximateFrameDataOperation, std::move(arguments), this);
    co_return std::make_shared<PointCloudApproximationOctree>(
        OctreePointCloudApproximationNodeFlatMarshaller::unmarshal(reply));
}

void AsynchronousOctreeForApproximationCreator::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    (void)stopWorkerPoolAfterStart(m_pool, m_started);
}

} // namespace annotation_editor
