#pragma once

#include <QString>
#include <QUrl>

#include <stdexcept>

namespace kestrum::api {

// A failure the client detects in a streamed list body ("Truncated JSON stream.", invalid
// UTF-8, an item too large), carrying the address of the request.
class PaginatedStreamException : public std::runtime_error
{
public:
    PaginatedStreamException(const QString &message, QUrl url)
        : std::runtime_error(message.toStdString()), m_url(std::move(url))
    {}

    [[nodiscard]] const QUrl &url() const { return m_url; }

private:
    QUrl m_url;
};

} // namespace kestrum::api
