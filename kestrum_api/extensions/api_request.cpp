#include "api_request.h"

#include <algorithm>

namespace kestrum::api {

std::optional<QByteArray> findHeader(const ApiHeaders &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void setHeader(ApiHeaders &headers, const QByteArray &name, const QByteArray &value)
{
    for (auto &[key, existing] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            key = name;
            existing = value;
            return;
        }
    }
    headers.append({name, value});
}

namespace {

// Form decoding: "+" is a blank, then percent escapes.
QString decodeQueryComponent(QByteArray component)
{
    component.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(component));
}

} // namespace

QByteArray encodeQuery(const ApiQueryItems &items)
{
    QByteArray query;
    for (const auto &[key, value] : items) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(key);
        query += '=';
        query += QUrl::toPercentEncoding(value);
    }
    return query;
}

ApiQueryItems ApiRequest::urlQueryItems() const
{
    ApiQueryItems items;
    if (!url.hasQuery())
        return items;
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const QByteArray &pair : query.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        items.append({decodeQueryComponent(key), decodeQueryComponent(value)});
    }
    return items;
}

void ApiRequest::setUrlQueryItems(const ApiQueryItems &items)
{
    if (items.isEmpty()) {
        url.setQuery(QString());
        return;
    }
    url.setQuery(QString::fromLatin1(encodeQuery(items)), QUrl::StrictMode);
}

QUrl ApiRequest::finalUrl() const
{
    if (parameters.isEmpty())
        return url;
    ApiQueryItems items = urlQueryItems();
    QStringList merged;
    for (const auto &[key, value] : parameters) {
        if (merged.contains(key))
            continue;
        merged.append(key);
        ApiQueryItems values;
        for (const auto &parameter : parameters) {
            if (parameter.first == key)
                values.append(parameter);
        }
        const auto first = std::find_if(items.begin(), items.end(),
                                        [&key](const auto &item) { return item.first == key; });
        if (first == items.end()) {
            items.append(values);
            continue;
        }
        const qsizetype at = std::distance(items.begin(), first);
        items.removeIf([&key](const auto &item) { return item.first == key; });
        for (qsizetype i = 0; i < values.size(); ++i)
            items.insert(at + i, values[i]);
    }
    ApiRequest copy;
    copy.url = url;
    copy.setUrlQueryItems(items);
    return copy.url;
}

} // namespace kestrum::api
