#include "kestrum_binary/kestrum_binary_byte_stream.h"

#include <QTimer>

#include <stdexcept>

namespace kestrum::binary {

namespace {

struct Delivery
{
    KestrumBinaryByteStream::Producer producer;
    KestrumBinaryByteStream::Listener listener;
};

void step(QPointer<QObject> context, std::shared_ptr<Delivery> delivery)
{
    QTimer::singleShot(0, context.data(), [context, delivery] {
        if (!context)
            return;
        std::optional<QByteArray> chunk;
        try {
            if (delivery->producer)
                chunk = delivery->producer();
        } catch (...) {
            if (delivery->listener.onError)
                delivery->listener.onError(std::current_exception());
            if (delivery->listener.onDone)
                delivery->listener.onDone();
            return;
        }
        if (!chunk) {
            if (delivery->listener.onDone)
                delivery->listener.onDone();
            return;
        }
        if (delivery->listener.onChunk)
            delivery->listener.onChunk(*chunk);
        step(context, delivery);
    });
}

} // namespace

void KestrumBinaryByteStream::listen(QObject *context, Listener listener)
{
    if (m_listened)
        throw std::logic_error("The container's byte stream has already been listened to");
    m_listened = true;
    auto delivery =
        std::make_shared<Delivery>(Delivery{std::move(m_producer), std::move(listener)});
    step(QPointer<QObject>(context), std::move(delivery));
}

} // namespace kestrum::binary
