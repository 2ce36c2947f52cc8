#include "halvane/common/query_params/query_parameters_all.h"

#include <QByteArray>

namespace halvane {

QMap<QString, PreparedQueryValue>
getPreparedQueryParametersAll(const QMap<QString, QStringList> &queryParametersAll)
{
    QMap<QString, PreparedQueryValue> result;
    for (auto it = queryParametersAll.constBegin(); it != queryParametersAll.constEnd(); ++it) {
        if (it.value().size() == 1)
            result.insert(it.key(), it.value().front());
        else
            result.insert(it.key(), it.value());
    }
    return result;
}

std::optional<QString> getNextBase64CursorUsingItemId(const std::optional<QString> &itemId)
{
    if (!itemId)
        return std::nullopt;
    const QByteArray raw = QStringLiteral("p=%1").arg(*itemId).toUtf8();
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding));
}

} // namespace halvane
