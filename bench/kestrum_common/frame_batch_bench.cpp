// A batch of 600 frame files downloaded over loopback: wall time, time to the first
// metadata, the largest number of requests waiting for headers, and peak memory growth next
// to the sum of the decoded arrays.
#include "kestrum_common/utils/frame_file_batch.h"
#include "kestrum_common/utils/http2_support_probe.h"
#include "kestrum_binary/kestrum_binary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kestrum::common;

namespace {

constexpr int kFrames = 600;
constexpr int kPointsPerFrame = 120000;

// Answers every GET on a keep-alive connection with the same frame file.
class FrameServer
{
public:
    explicit FrameServer(QByteArray body)
    {
        m_response =
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n" + body;
        m_thread.start();
        m_server = new QTcpServer;
        m_server->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_server,
            [this] {
                QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                        auto buffer = std::make_shared<QByteArray>();
                        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                         [this, socket, buffer] {
                                             *buffer += socket->readAll();
                                             int end;
                                             while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                                                 buffer->remove(0, end + 4);
                                                 socket->write(m_response);
                                             }
                                         });
                        QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                         &QObject::deleteLater);
                    }
                });
                m_server->listen(QHostAddress::LocalHost, 0);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~FrameServer()
    {
        QMetaObject::invokeMethod(
            m_server, [server = m_server] { delete server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    [[nodiscard]] quint16 port() const { return m_port; }

private:
    QByteArray m_response;
    QThread m_thread;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
};

QByteArray labelFile()
{
    const QByteArray metadata = "{\"_total_points\":" + QByteArray::number(kPointsPerFrame) + "}";
    QByteArray file(5 + metadata.size() + kPointsPerFrame, '\x02');
    file[0] = 1;
    qToLittleEndian<quint32>(static_cast<quint32>(metadata.size()), file.data() + 1);
    std::memcpy(file.data() + 5, metadata.constData(), static_cast<std::size_t>(metadata.size()));
    return file;
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLongLong();
    }
    return 0;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_LoopbackBatch(benchmark::State &state)
{
    FrameServer server(labelFile());
    QList<QUrl> addresses;
    for (int i = 0; i < kFrames; ++i)
        addresses.append(
            QUrl(QStringLiteral("http://127.0.0.1:%1/seq/%2.kll").arg(server.port()).arg(i)));
    double firstMetadataMs = 0;
    int maxPending = 0;
    double peakGrowthMb = 0;
    double arraysMb = 0;
    for (auto _ : state) {
        QObject context;
        std::vector<std::shared_ptr<kestrum::binary::TypedArray>> arrays;
        arrays.reserve(kFrames);
        int finished = 0;
        bool firstMetadata = false;
        QPointer<FrameFileBatch> batch;
        QElapsedTimer timer;
        resetPeakMemory();
        const qint64 baseline = statusKilobytes("VmRSS:");
        timer.start();
        batch = FrameFileBatch::start(
            addresses, FrameFileBatchOptions{},
            {[&](const FrameFileRecord &record) {
                 if (batch)
                     maxPending = std::max(maxPending, batch->pendingCount() + 1);
                 auto *metadataWatcher =
                     new QFutureWatcher<kestrum::binary::KestrumBinary::Metadata>(&context);
                 QObject::connect(metadataWatcher, &QFutureWatcherBase::finished, &context,
                                  [&, metadataWatcher] {
                                      if (!firstMetadata) {
                                          firstMetadata = true;
                                          firstMetadataMs = timer.nsecsElapsed() / 1e6;
                                      }
                                      metadataWatcher->deleteLater();
                                  });
                 metadataWatcher->setFuture(record.bin->metadata());
                 auto *arrayWatcher =
                     new QFutureWatcher<kestrum::binary::KestrumBinary::Array>(&context);
                 QObject::connect(arrayWatcher, &QFutureWatcherBase::finished, &context,
                                  [&, arrayWatcher] {
                                      arrays.push_back(arrayWatcher->future().result());
                                      ++finished;
                                      arrayWatcher->deleteLater();
                                  });
                 arrayWatcher->setFuture(record.bin->byteArray());
             },
             [&](const FrameFileBatchError &) { ++finished; },
             {}},
            &context);
        while (finished < kFrames)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Later iterations reuse heap memory freed by the first, so only its growth is told.
        if (peakGrowthMb == 0)
            peakGrowthMb = (statusKilobytes("VmHWM:") - baseline) / 1024.0;
        arraysMb = 0;
        for (const auto &array : arrays)
            arraysMb += array ? array->byteLength() / (1024.0 * 1024.0) : 0;
    }
    state.counters["first_metadata_ms"] = firstMetadataMs;
    state.counters["max_pending"] = maxPending;
    state.counters["pool"] = FrameFileBatchOptions{}.poolSizeForHttp1;
    state.counters["peak_rss_growth_MB"] = peakGrowthMb;
    state.counters["arrays_MB"] = arraysMb;
    state.SetBytesProcessed(state.iterations() * kFrames *
                            static_cast<int64_t>(labelFile().size()));
}

BENCHMARK(BM_LoopbackBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
