#include "kestrum_api/operations/operation_request.h"

#include "kestrum_api/operations/path_segment.h"

#include <QLocale>

#include <stdexcept>
#include <string>

namespace kestrum::api {

namespace {

QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

[[noreturn]] void invalid(const OperationSpec &spec, const std::string &what)
{
    throw std::invalid_argument(std::string(spec.name) + ": " + what);
}

} // namespace

QueryArg::QueryArg(QString key, double value)
    : QueryArg(std::move(key), QString::number(value, 'g', QLocale::FloatingPointShortest))
{}

SwaggerMetaData swaggerMetaData(const OperationSpec &spec)
{
    SwaggerMetaData meta;
    meta.operationId = text(spec.operationId);
    if (!spec.security.empty())
        meta.security = text(spec.security).split(QLatin1Char(','));
    if (!spec.tag.empty()) {
        meta.tags = {text(spec.tag)};
    } else {
        const QString path = text(spec.path);
        meta.tags = {path.section(QLatin1Char('/'), 1, 1, QString::SectionSkipEmpty)};
    }
    return meta;
}

ApiRequest buildOperationRequest(const Swagger &client, const OperationSpec &spec,
                                 const PathArgs &pathArgs, const QueryArgs &queryArgs)
{
    QString path;
    path.reserve(static_cast<qsizetype>(spec.path.size()) + 64);
    auto nextArg = pathArgs.begin();
    std::size_t at = 0;
    while (at < spec.path.size()) {
        const std::size_t open = spec.path.find('{', at);
        if (open == std::string_view::npos) {
            path += text(spec.path.substr(at));
            break;
        }
        const std::size_t close = spec.path.find('}', open);
        path += text(spec.path.substr(at, open - at));
        if (nextArg == pathArgs.end())
            invalid(spec, "too few path arguments");
        if (nextArg->isEmpty() || *nextArg == QLatin1String(".") || *nextArg == QLatin1String(".."))
            invalid(spec, "empty or dot-only path argument " +
                              std::string(spec.path.substr(open, close - open + 1)));
        path += pathSegment(*nextArg++);
        at = close + 1;
    }
    if (nextArg != pathArgs.end())
        invalid(spec, "too many path arguments");

    ApiRequest request = client.newRequest(
        QByteArray(spec.method.data(), static_cast<qsizetype>(spec.method.size())), path);

    // Every argument must name a key of the operation.
    const auto keys = [&spec](auto &&visit) {
        std::size_t start = 0;
        while (start < spec.query.size()) {
            std::size_t end = spec.query.find(',', start);
            if (end == std::string_view::npos)
                end = spec.query.size();
            const std::string_view entry = spec.query.substr(start, end - start);
            const std::size_t equals = entry.find('=');
            visit(entry.substr(0, equals),
                  equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1),
                  equals != std::string_view::npos);
            start = end + 1;
        }
    };
    for (const QueryArg &arg : queryArgs) {
        bool known = false;
        keys([&](std::string_view key, std::string_view, bool) {
            known = known || arg.key == text(key);
        });
        if (!known)
            invalid(spec, "no query key " + arg.key.toStdString());
    }
    keys([&](std::string_view key, std::string_view fixed, bool hasFixed) {
        const QString name = text(key);
        const QueryArg *given = nullptr;
        for (const QueryArg &arg : queryArgs) {
            if (arg.key == name)
                given = &arg; // the later one wins
        }
        if (given && !given->values.isEmpty()) {
            for (const QString &value : given->values)
                request.parameters.append({name, value});
        } else if (hasFixed) {
            request.parameters.append({name, text(fixed)});
        }
    });
    return request;
}

} // namespace kestrum::api
