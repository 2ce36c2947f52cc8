#include "kestrum_common/segmentation/intensities_loader_cubit.h"

#include "kestrum_common/segmentation/frame_batch_fetch.h"
#include "kestrum_common/utils/when_future_finished.h"
#include "kestrum_binary/kestrum_binary_error.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <nlohmann/json.hpp>

#include <cstring>

namespace kestrum::common {

using binary::KestrumBinary;
using binary::TypedArray;

IntensitiesLoaderCubit::IntensitiesLoaderCubit(Options options, const FrameAddressMap &frameUris,
                                               QHash<QString, QString> cacheKeysByPath,
                                               QObject *parent)
    : Cubit(IntensitiesLoaderState{}, parent), m_options(std::move(options))
{
    load(frameUris, std::move(cacheKeysByPath));
}

void IntensitiesLoaderCubit::load(const FrameAddressMap &frameUris,
                                  QHash<QString, QString> cacheKeysByPath)
{
    emit(IntensitiesLoaderState{core::AsyncResource<IntensitiesByFrameKey>::loading(),
                                state().intensityMetadata});
    if (frameUris.empty()) {
        emit(IntensitiesLoaderState{core::AsyncResource<IntensitiesByFrameKey>::value({}),
                                    state().intensityMetadata});
        return;
    }
    FrameFileBatchOptions options;
    options.type = binary::KestrumBinaryType::uint8Array;
    options.byteCache = m_options.byteCache;
    options.cacheScope = m_options.cacheScope;
    options.client = m_options.client;
    options.probe = m_options.probe;
    options.cacheKey = [keys = std::move(cacheKeysByPath)](const QUrl &address) {
        return keys.value(address.path());
    };
    m_fetch = new FrameBatchFetch(
        frameUris, std::move(options),
        [this](const FrameFileRecord &record, const std::vector<LidarFrameKey> &keys,
               std::function<void()> finished) {
            std::shared_ptr<KestrumBinary> bin = record.bin;
            whenFutureFinished(
                bin->byteArray(), m_fetch.data(),
                [this, bin, keys, finished](QFuture<KestrumBinary::Array> arrayFuture) {
                    KestrumBinary::Array array;
                    try {
                        array = arrayFuture.result();
                    } catch (...) {
                        // A file that fails while streaming leaves its frames out.
                        finished();
                        return;
                    }
                    for (std::size_t i = 0; i < keys.size(); ++i) {
                        auto stored =
                            array ? array
                                  : TypedArray::create(binary::KestrumBinaryType::uint8Array, 0);
                        if (i > 0 && array) {
                            stored = TypedArray::create(array->type(), array->length());
                            std::memcpy(stored->data(), array->data(),
                                        static_cast<std::size_t>(array->byteLength()));
                        }
                        m_collected.insert_or_assign(keys[i], std::move(stored));
                    }
                    if (m_metadataRequested) {
                        finished();
                        return;
                    }
                    m_metadataRequested = true;
                    whenFutureFinished(
                        bin->metadata(), m_fetch.data(),
                        [this, finished](QFuture<KestrumBinary::Metadata> metadata) {
                            try {
                                m_metadata = std::make_shared<const IntensityMetadata>(
                                    IntensityMetadata::fromJson(*metadata.result()));
                            } catch (const std::exception &error) {
                                // Statistics that do not parse are taken from a later file.
                                m_metadataRequested = false;
                                telemetry::debugPrintException(error);
                            }
                            finished();
                        });
                });
        },
        [](const FrameFileBatchError &error, const std::vector<LidarFrameKey> &) {
            try {
                std::rethrow_exception(error.error);
            } catch (const binary::KestrumBinaryHttpError &httpError) {
                if (httpError.statusCode() != 404)
                    telemetry::debugPrintAndCaptureException(httpError);
            } catch (...) {
            }
        },
        [this] {
            IntensitiesLoaderState next{
                core::AsyncResource<IntensitiesByFrameKey>::value(std::move(m_collected)),
                m_metadata ? m_metadata : state().intensityMetadata};
            m_collected.clear();
            emit(std::move(next));
            if (m_fetch)
                m_fetch->deleteLater();
        },
        this);
}

} // namespace kestrum::common
