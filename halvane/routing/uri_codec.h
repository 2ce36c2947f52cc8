#pragma once

#include "halvane/routing/query_map.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace halvane {

// Writing and reading page addresses: RFC 3986 paths with form-encoded queries.
namespace uri_codec {

// Percent-encodes a path: unreserved characters, sub-delimiters, ":", "@" and "/" are kept, a
// "%" that starts a valid escape is kept (its hex digits upper-cased), every other byte of the
// UTF-8 form becomes "%XX"; "." and ".." segments are removed.
[[nodiscard]] QString encodePath(const QString &path);

// Form encoding of a query key or value: letters, digits, "-", ".", "_" and "~" kept, a space
// as "+", every other UTF-8 byte as "%XX".
[[nodiscard]] QString formEncode(const QString &text);

// URI-component encoding: letters, digits and - _ . ! ~ * ' ( ) kept, every other UTF-8 byte
// as "%XX" (a space as "%20").
[[nodiscard]] QString encodeUriComponent(const QString &text);

// The encoded path, then for a present map "?" and the pairs joined by "&" (an empty map
// leaves a bare "?"). An empty text value writes the key alone; a list writes the key once
// per element.
[[nodiscard]] QString buildUri(const QString &path, const std::optional<QueryMap> &query);

// An address read as a URI reference.
struct ParsedAddress
{
    QStringList pathSegments;             // percent-decoded
    QList<QPair<QString, QString>> query; // form-decoded, in order, repeats kept

    // The value of `key`; the last one when the key repeats.
    [[nodiscard]] std::optional<QString> queryValue(const QString &key) const;
    [[nodiscard]] bool hasQueryKey(const QString &key) const;
    // Every key once with its (last) value, in the order the keys first appear.
    [[nodiscard]] QueryMap queryParameters() const;
    // Every key with all its values.
    [[nodiscard]] QMap<QString, QStringList> queryParametersAll() const;
};

// Splits off scheme, authority and fragment; never fails (a malformed escape stays as text).
[[nodiscard]] ParsedAddress parseAddress(const QString &address);

// Decodes "%XX" escapes (and "+" as a space when `plusAsSpace`); bytes that are not UTF-8
// become replacement characters.
[[nodiscard]] QString percentDecode(const QString &text, bool plusAsSpace);

} // namespace uri_codec

} // namespace halvane
