#include "kestrum_binary/kestrum_binary_extension.h"

#include "kestrum_binary/kestrum_binary_error.h"

#include <QUrlQuery>

namespace kestrum::binary {

KestrumBinaryExtension extensionFromUri(const QUrl &address)
{
    QString path = address.path();
    const QUrlQuery query(address);
    if (query.hasQueryItem(QStringLiteral("url"))) {
        const QUrl inner(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded),
                         QUrl::StrictMode);
        if (inner.isValid())
            path = inner.path();
    }
    if (path.endsWith(QLatin1String(".gz")))
        path.chop(3);
    const QString lastSegment = path.section(QLatin1Char('/'), -1);
    const int dot = lastSegment.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QStringView name = QStringView(lastSegment).mid(dot + 1);
        if (name == QLatin1String("klc"))
            return KestrumBinaryExtension::klc;
        if (name == QLatin1String("kli"))
            return KestrumBinaryExtension::kli;
        if (name == QLatin1String("kll"))
            return KestrumBinaryExtension::kll;
        if (name == QLatin1String("klp"))
            return KestrumBinaryExtension::klp;
    }
    throw KestrumBinaryError(QStringLiteral("Unsupported file extension"));
}

QString fileNameOfUri(const QUrl &address)
{
    return address.path().section(QLatin1Char('/'), -1);
}

} // namespace kestrum::binary
