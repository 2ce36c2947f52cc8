#include "halvane/datasets/sequences/utils/practice_generator_utils.h"

#include <QSet>

namespace halvane::sequences::practice_generator_utils {

namespace {

QStringList practiceFrameParts(const QString &text)
{
    QStringList parts;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts;
}

} // namespace

bool validateFramesInput(const QString &text)
{
    const QStringList parts = practiceFrameParts(text);
    if (parts.isEmpty())
        return false;
    for (const QString &part : parts) {
        bool isInteger = false;
        (void)part.toLongLong(&isInteger);
        if (!isInteger)
            return false;
    }
    return true;
}

QStringList framesToConfigJson(const QString &text,
                               const std::vector<std::pair<QString, QString>> &entries)
{
    const QStringList parts = practiceFrameParts(text);
    const QSet<QString> wanted(parts.begin(), parts.end());
    QStringList values;
    for (const auto &[key, value] : entries) {
        if (wanted.contains(key))
            values.append(value);
    }
    return values;
}

} // namespace halvane::sequences::practice_generator_utils
