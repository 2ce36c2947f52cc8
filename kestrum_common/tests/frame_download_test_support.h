#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "testing/test_helpers.h"
#include "testing/gzip_data.h"

#include <QByteArray>
#include <QCoroTask>
#include <QFuture>
#include <QtEndian>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace frame_download_test {

// The key of frame `index` of a test sequence.
inline kestrum::common::LidarFrameKey keyAt(int index)
{
    return {QStringLiteral("f%1").arg(index), index};
}

inline QByteArray containerBytes(quint8 version, const QByteArray &metadata,
                                 const QByteArray &payload)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(version));
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(metadata.size()), length);
    bytes.append(length, 4);
    bytes.append(metadata);
    bytes.append(payload);
    return bytes;
}

// Waits for the future and returns its result; fails the test on a time-out.
template <typename T> T await(QFuture<T> future, int timeoutMs = 10000)
{
    EXPECT_TRUE(testing_support::waitUntil([&] { return future.isFinished(); }, timeoutMs));
    return future.result();
}

template <typename T>
QCoro::Task<std::pair<std::optional<T>, std::exception_ptr>> captured(QCoro::Task<T> task)
{
    try {
        co_return std::pair<std::optional<T>, std::exception_ptr>{co_await std::move(task),
                                                                  nullptr};
    } catch (...) {
        co_return std::pair<std::optional<T>, std::exception_ptr>{std::nullopt,
                                                                  std::current_exception()};
    }
}

// Runs the task to its end, rethrowing its exception (QCoro::waitFor would wait forever).
template <typename T> T run(QCoro::Task<T> task)
{
    auto [value, error] = QCoro::waitFor(captured(std::move(task)));
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

// The text of the exception a callable throws ("<no error>" when none).
inline QString thrownText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<no error>");
}

} // namespace frame_download_test
