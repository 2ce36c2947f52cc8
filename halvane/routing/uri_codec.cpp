#include "halvane/routing/uri_codec.h"

#include <QByteArray>

namespace halvane::uri_codec {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

void appendEscaped(QByteArray &out, unsigned char byte)
{
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

bool isPathChar(char c)
{
    if (isAlnum(c))
        return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~': // unreserved
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=': // sub-delimiters
    case ':':
    case '@':
    case '/':
        return true;
    default:
        return false;
    }
}

// RFC 3986 section 5.2.4.
QString removeDotSegments(const QString &path)
{
    if (!path.contains(QLatin1Char('.')))
        return path;
    QStringList input = path.split(QLatin1Char('/'));
    const bool absolute = path.startsWith(QLatin1Char('/'));
    if (absolute)
        input.removeFirst();
    QStringList output;
    bool trailingSlash = false;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QString &segment = input.at(i);
        const bool last = i + 1 == input.size();
        if (segment == QLatin1String(".")) {
            trailingSlash = last;
        } else if (segment == QLatin1String("..")) {
            if (!output.isEmpty())
                output.removeLast();
            trailingSlash = last;
        } else {
            output << segment;
            trailingSlash = false;
        }
    }
    QString result = output.join(QLatin1Char('/'));
    if (trailingSlash)
        result += QLatin1Char('/');
    return absolute ? QLatin1Char('/') + result : result;
}

} // namespace

QString encodePath(const QString &path)
{
    const QByteArray utf8 = path.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 8);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c == '%' && i + 2 < utf8.size() + 0 && isHex(utf8.at(i + 1)) && isHex(utf8.at(i + 2))) {
            out += '%';
            out += static_cast<char>(QChar::toUpper(static_cast<char32_t>(utf8.at(i + 1))));
            out += static_cast<char>(QChar::toUpper(static_cast<char32_t>(utf8.at(i + 2))));
            i += 2;
        } else if (isPathChar(c)) {
            out += c;
        } else {
            appendEscaped(out, static_cast<unsigned char>(c));
        }
    }
    return removeDotSegments(QString::fromLatin1(out));
}

QString formEncode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 8);
    for (const char c : utf8) {
        if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out += c;
        else if (c == ' ')
            out += '+';
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
    return QString::fromLatin1(out);
}

QString encodeUriComponent(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 8);
    for (const char c : utf8) {
        switch (c) {
        case '-':
        case '_':
        case '.':
        case '!':
        case '~':
        case '*':
        case '\'':
        case '(':
        case ')':
            out += c;
            break;
        default:
            if (isAlnum(c))
                out += c;
            else
                appendEscaped(out, static_cast<unsigned char>(c));
        }
    }
    return QString::fromLatin1(out);
}

QString buildUri(const QString &path, const std::optional<QueryMap> &query)
{
    QString result = encodePath(path);
    if (!query)
        return result;
    result += QLatin1Char('?');
    bool first = true;
    const auto writePair = [&](const QString &key, const QString &value) {
        if (!first)
            result += QLatin1Char('&');
        first = false;
        result += formEncode(key);
        if (!value.isEmpty()) {
            result += QLatin1Char('=');
            result += formEncode(value);
        }
    };
    for (const auto &[key, value] : query->entries()) {
        if (const auto *list = std::get_if<QStringList>(&value)) {
            for (const QString &element : *list)
                writePair(key, element);
        } else {
            writePair(key, queryValueText(value));
        }
    }
    return result;
}

QString percentDecode(const QString &text, bool plusAsSpace)
{
    if (!text.contains(QLatin1Char('%')) && !(plusAsSpace && text.contains(QLatin1Char('+'))))
        return text;
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c == '%' && i + 2 < utf8.size() + 0 && isHex(utf8.at(i + 1)) && isHex(utf8.at(i + 2))) {
            out += static_cast<char>(hexValue(utf8.at(i + 1)) * 16 + hexValue(utf8.at(i + 2)));
            i += 2;
        } else if (plusAsSpace && c == '+') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return QString::fromUtf8(out);
}

std::optional<QString> ParsedAddress::queryValue(const QString &key) const
{
    std::optional<QString> found;
    for (const auto &[k, v] : query) {
        if (k == key)
            found = v;
    }
    return found;
}

bool ParsedAddress::hasQueryKey(const QString &key) const
{
    for (const auto &entry : query) {
        if (entry.first == key)
            return true;
    }
    return false;
}

QueryMap ParsedAddress::queryParameters() const
{
    QueryMap map;
    for (const auto &[key, value] : query)
        map.set(key, value);
    return map;
}

QMap<QString, QStringList> ParsedAddress::queryParametersAll() const
{
    QMap<QString, QStringList> all;
    for (const auto &[key, value] : query)
        all[key].append(value);
    return all;
}

ParsedAddress parseAddress(const QString &address)
{
    QString rest = address;
    if (const qsizetype hash = rest.indexOf(QLatin1Char('#')); hash >= 0)
        rest.truncate(hash);
    QString queryText;
    bool hasQuery = false;
    if (const qsizetype question = rest.indexOf(QLatin1Char('?')); question >= 0) {
        queryText = rest.mid(question + 1);
        rest.truncate(question);
        hasQuery = true;
    }
    // Scheme: a letter, then letters, digits, "+", "-" or "." up to ":" before any "/".
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon > 0 && rest.at(0).isLetter() && rest.at(0).unicode() < 128) {
        bool scheme = true;
        for (qsizetype i = 1; i < colon; ++i) {
            const QChar c = rest.at(i);
            if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('+') ||
                                        c == QLatin1Char('-') || c == QLatin1Char('.')))) {
                scheme = false;
                break;
            }
        }
        if (scheme)
            rest = rest.mid(colon + 1);
    }
    if (rest.startsWith(QLatin1String("//"))) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'), 2);
        rest = slash >= 0 ? rest.mid(slash) : QString();
    }

    ParsedAddress parsed;
    if (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    if (!rest.isEmpty()) {
        const QStringList segments = rest.split(QLatin1Char('/'));
        parsed.pathSegments.reserve(segments.size());
        for (const QString &segment : segments)
            parsed.pathSegments << percentDecode(segment, false);
    }
    if (hasQuery && !queryText.isEmpty()) {
        for (const QString &pair : queryText.split(QLatin1Char('&'))) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString key = eq >= 0 ? pair.left(eq) : pair;
            const QString value = eq >= 0 ? pair.mid(eq + 1) : QString();
            parsed.query.append({percentDecode(key, true), percentDecode(value, true)});
        }
    }
    return parsed;
}

} // namespace halvane::uri_codec
