#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

namespace kestrum::common {

// Calls callback(future) from the event loop once the future has finished, with a value or
// with an error (result() then rethrows it). Nothing is called after the context dies.
template <typename T, typename Callback>
void whenFutureFinished(const QFuture<T> &future, QObject *context, Callback &&callback)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, callback = std::forward<Callback>(callback)]() mutable {
                         watcher->deleteLater();
                         callback(watcher->future());
                     });
    watcher->setFuture(future);
}

} // namespace kestrum::common
