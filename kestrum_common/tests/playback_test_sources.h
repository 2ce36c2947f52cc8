#pragma once

#include "kestrum_common/playback/media_source.h"

#include <QList>
#include <QPair>

namespace kestrum::common::testing_playback {

// A source whose status and buffer readiness the test sets, recording every frame it is told.
class ScriptedMediaSource final : public MediaSource
{
public:
    explicit ScriptedMediaSource(
        std::optional<MediaSourceStatusInitialized> status = std::nullopt,
        BufferReadinessStatus readiness = BufferReadinessStatus::readyToPlay)
    {
        if (status)
            setMediaStatus(status);
        setBufferStatus({readiness, 20, readiness == BufferReadinessStatus::readyToPlay ? 20 : 0});
    }

    void setStatus(MediaSourceStatus status) { setMediaStatus(std::move(status)); }
    void setReadiness(BufferReadinessStatus readiness) { setBufferStatus({readiness, 20, 0}); }

    void onCurrentFrameChanged(qint64 frame, PlaybackDirection direction) override
    {
        toldFrames.push_back({frame, direction});
    }
    void dispose() override {}

    QList<QPair<qint64, PlaybackDirection>> toldFrames;
};

} // namespace kestrum::common::testing_playback

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>

#include <map>
#include <memory>
#include <stdexcept>

namespace kestrum::common::testing_playback {

// Holds one load open until the test finishes it.
class LoadGate final : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void finished(bool succeeded);
};

// A loader whose loads of item i stay pending until finish(i); the data of item i is i * 10.
struct GatedFrameLoader
{
    std::map<int, std::unique_ptr<LoadGate>> pending;
    QList<int> requested;
    QList<int> disposed;

    [[nodiscard]] auto loader()
    {
        return [this](const int &item) -> QCoro::Task<int> { return load(item); };
    }
    [[nodiscard]] auto disposer()
    {
        return [this](int data) { disposed.push_back(data); };
    }

    QCoro::Task<int> load(int item)
    {
        requested.push_back(item);
        auto &gate = pending[item];
        gate = std::make_unique<LoadGate>();
        LoadGate *raw = gate.get();
        const bool succeeded = co_await qCoro(raw, &LoadGate::finished);
        if (!succeeded)
            throw std::runtime_error("frame could not be read");
        co_return item * 10;
    }

    void finish(int item, bool succeeded = true)
    {
        const auto found = pending.find(item);
        if (found == pending.end())
            return;
        auto gate = std::move(found->second);
        pending.erase(found);
        Q_EMIT gate->finished(succeeded);
        gate.release()->deleteLater();
    }
    void finishAll(bool succeeded = true)
    {
        while (!pending.empty())
            finish(pending.begin()->first, succeeded);
    }
};

} // namespace kestrum::common::testing_playback
