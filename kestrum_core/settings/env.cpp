#include "kestrum_core/settings/env.h"

#include <QMutex>

#include <array>
#include <optional>

namespace kestrum::core {

QString Env::decode(const char16_t *masked, const char16_t *key, int length)
{
    QString text;
    text.resize(length);
    for (int i = 0; i < length; ++i)
        text[i] = QChar(static_cast<char16_t>(masked[i] ^ key[i]));
    return text;
}

const QString &Env::value(EnvName name)
{
    static QMutex mutex;
    static std::array<std::optional<QString>, kEnvNameCount> cache;
    QMutexLocker lock(&mutex);
    auto &slot = cache[static_cast<size_t>(name)];
    if (!slot) {
        const detail::EnvEntry entry = detail::envEntry(name);
        slot = decode(entry.masked, entry.key, entry.length);
    }
    return *slot;
}

} // namespace kestrum::core
