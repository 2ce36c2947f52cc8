#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <optional>

namespace kestrum::common {

// A persistent store of whole frame-file bodies under a scope and a key. Downloads treat it
// as optional: a failed or empty read means the network is used, a failed write is ignored.
class SequenceFileCache
{
public:
    virtual ~SequenceFileCache() = default;

    [[nodiscard]] virtual QFuture<std::optional<QByteArray>> read(const QString &scope,
                                                                  const QString &key) = 0;
    virtual void write(const QString &scope, const QString &key, const QByteArray &bytes) = 0;
};

// The desktop store: it keeps nothing (every read answers nothing). The app root owns one.
class DesktopSequenceFileCache final : public SequenceFileCache
{
public:
    [[nodiscard]] QFuture<std::optional<QByteArray>> read(const QString &scope,
                                                          const QString &key) override;
    void write(const QString &scope, const QString &key, const QByteArray &bytes) override;
};

} // namespace kestrum::common
