#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>

namespace kestrum::binary {

// The bytes of a container as a single-subscription stream of chunks. Each chunk is
// delivered from its own event-loop turn, so producing a large container never holds the
// UI thread for long. An error ends the stream (onDone follows it).
class KestrumBinaryByteStream final
{
public:
    // Produces the chunks, one per call, or nothing when the stream is over. May throw;
    // the exception becomes the stream's error.
    using Producer = std::function<std::optional<QByteArray>()>;

    struct Listener
    {
        std::function<void(const QByteArray &chunk)> onChunk;
        std::function<void(std::exception_ptr error)> onError;
        std::function<void()> onDone;
    };

    // An empty stream: it ends as soon as it is listened to.
    KestrumBinaryByteStream() = default;
    explicit KestrumBinaryByteStream(Producer producer) : m_producer(std::move(producer)) {}

    // Starts delivery on the context's thread; nothing is delivered after the context dies.
    // A second listen fails with std::logic_error (the stream can be consumed once).
    void listen(QObject *context, Listener listener);

private:
    Producer m_producer;
    bool m_listened = false;
};

} // namespace kestrum::binary
