#include "annotation_editor/editor_3d/workers/asynchronous_points_processor.h"

#include "annotation_editor/editor_3d/workers/point_processor_marshallers.h"
#include "annotation_editor/editor_3d/workers/worker_pool_lifecycle.h"

#include "kestrum_binary/typed_array.h"
#include "kestrum_common/lidar/box3.h"

#include <QCoroFuture>
#include <QPointer>

namespace annotation_editor {

AsynchronousPointsProcessor::AsynchronousPointsProcessor(QObject *parent)
    : AsynchronousPointsProcessor([] { return std::make_unique<AsyncPointProcessorService>(); },
                                  parent)
{}

AsynchronousPointsProcessor::AsynchronousPointsProcessor(Pool::EntryPoint entryPoint,
                                                         QObject *parent)
    : QObject(parent), m_pool(Pool::create(std::move(entryPoint), operations()))
{
    m_started = m_pool->start();
}

AsynchronousPointsProcessor::~AsynchronousPointsProcessor()
{
    dispose();
}

AsynchronousPointsProcessor::Pool::Operations AsynchronousPointsProcessor::operations()
{
    return {{kProcessPointsOperation,
             [](AsyncPointProcessorService &service, const QVariantList &arguments) {
                 if (arguments.size() != 1)
                     throw WorkerMessageError("processPoints takes exactly one argument");
                 const auto request =
                     PointProcessorDataServiceRequestMarshaller::unmarshal(arguments.front());
                 return PointsProcessorResultsMarshaller::marshal(service.processPoints(request));
             }}};
}

QCoro::Task<std::vector<PointsProcessorResult>> AsynchronousPointsProcessor::processPoints(
    const kestrum::common::Box3 &chunkBox,
    std::shared_ptr<const kestrum::binary::TypedArray> positions, const WorldVector &sensorPosition)
{
    // The message is built here, outside the coroutine, so the frame holds only Qt values.
    PointProcessorDataServiceRequest request;
    request.points = HalfFloatCodes(std::move(positions));
    request.sensorPosition = sensorPosition;
    request.chunkMin = chunkBox.min;
    request.chunkMax = chunkBox.max;
    return runProcessPoints(PointProcessorDataServiceRequestMarshaller::marshal(request));
}

QCoro::Task<std::vector<PointsProcessorResult>>
AsynchronousPointsProcessor::runProcessPoints(QVariant message)
{
    QPointer self(this);
    const auto pool = m_pool;
    const QFuture<void> started = m_started;
    co_await QFuture<void>(started);
    if (!self)
        throw WorkerPoolError("The points processor was destroyed");
    // A braced argument list would put an initializer_list inside the coroutine frame, which
    // GCC 12 does not compile.
    QVariantList arguments;
    arguments.push_back(std::move(message));
    const QVariant reply = co_await pool->run(kProcessPointsOperation, std::move(arguments), this);
    co_return PointsProcessorResultsMarshaller::unmarshal(reply);
}

void AsynchronousPointsProcessor::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    (void)stopWorkerPoolAfterStart(m_pool, m_started);
}

} // namespace annotation_editor
