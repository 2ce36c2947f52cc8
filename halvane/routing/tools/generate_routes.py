#!/usr/bin/env python3
"""Writes the route path classes, the route reader and the list of route types from the
route table (halvane/routing/routes.table; its head describes the format).

Usage: generate_routes.py <routes.table> <output dir>

Writes route_paths.h (the classes), route_paths.cpp (their addresses, titles, analytics and
keys), route_reader.cpp (address -> route stack, tried in table order) and
route_types.cpp (every path class, for the page table), each only when its text changed,
then the stamp file "routes.stamp". A table error fails the build naming its line.
"""

import os
import re
import sys


class TableError(Exception):
    pass


# Each parameter type: the C++ type, whether it is optional, how a path segment and a query
# value read into it (`{s}`: the segment text, `{q}`: the optional query text), how it is
# written (`{v}`: the member), its property-list value and its analytics text.
TYPES = {
    "text": dict(cpp="QString", seg="{s}", query="{q}.value_or(QString())", write="{v}",
                 variant="{v}", json="{v}"),
    "text=": dict(cpp="QString", default="QString()", seg="{s}",
                  query="{q}.value_or(QString())", write="{v}", variant="{v}", json="{v}"),
    "text?": dict(cpp="std::optional<QString>", optional=True, query="{q}", write="*{v}",
                  variant="optionalVariant({v})", json="*{v}"),
    "uuid": dict(cpp="QUuid", seg="r.uuidAt({i})", checked=True,
                 write="{v}.toString(QUuid::WithoutBraces)", variant="{v}",
                 json="{v}.toString(QUuid::WithoutBraces)"),
    "int?": dict(cpp="std::optional<qint64>", optional=True, query="parseRouteInteger({q})",
                 write="QString::number(*{v})", variant="optionalVariant({v})",
                 json="*{v}"),
    "commaList?": dict(cpp="std::optional<QStringList>", optional=True,
                       query="splitRouteList({q})", write="{v}->join(QLatin1Char(','))",
                       variant="optionalVariant({v})", json="{v}->join(QLatin1Char(','))"),
    "rect?": dict(cpp="std::optional<QRectF>", optional=True,
                  query="RectQueryParamSerializer::fromStringFailSafe({q})",
                  write="RectQueryParamSerializer::toQueryParamValueString(*{v})",
                  variant="optionalVariant({v})", json=None),
    "personalSection": dict(cpp="PersonalSettingsMenuId", enum=True,
                            seg="PersonalSettingsMenuIdMapper::fromPathSegment({s})",
                            write="PersonalSettingsMenuIdMapper::toPathSegment({v})",
                            variant="static_cast<int>({v})",
                            json="PersonalSettingsMenuIdMapper::toPathSegment({v})"),
    "legacyPersonalSection": dict(cpp="PersonalSettingsMenuId", enum=True,
                                  query="PersonalSettingsMenuIdMapper::fromLegacyQueryParam({q})"),
    "orgSection": dict(cpp="OrgSettingsMenuId", enum=True,
                       seg="OrgSettingsMenuIdMapper::fromPathSegment({s})",
                       write="OrgSettingsMenuIdMapper::toPathSegment({v})",
                       variant="static_cast<int>({v})",
                       json="orgSettingsMenuIdAnalyticsName({v})"),
    "legacyOrgSection": dict(cpp="OrgSettingsMenuId", enum=True,
                             query="OrgSettingsMenuIdMapper::fromLegacyQueryParam({q})"),
    "datasetSettingsMenu": dict(cpp="DatasetSettingsMenuId", enum=True,
                                query="stringToDatasetSettingsMenuId({q})",
                                write="datasetSettingsMenuIdToString({v})",
                                variant="static_cast<int>({v})",
                                json="datasetSettingsMenuIdToString({v})"),
    "projectSettingsMenu": dict(cpp="ProjectSettingsMenuId", enum=True,
                                query="stringToProjectSettingsMenuId({q})",
                                write="projectSettingsMenuIdToString({v})",
                                variant="static_cast<int>({v})",
                                json="projectSettingsMenuIdToString({v})"),
    "orgSettingsTab": dict(cpp="OrgSettingsTab", enum=True, query="orgSettingsTabFromName({q})",
                           write="orgSettingsTabName({v})", variant="static_cast<int>({v})",
                           json="orgSettingsTabName({v})"),
    "gsplatRenderer": dict(cpp="GSplatRendererVersion", enum=True,
                           query="gSplatRendererVersionFromName({q})",
                           write="gSplatRendererVersionName({v})",
                           variant="static_cast<int>({v})",
                           json="gSplatRendererVersionName({v})"),
    # The whole query: read as every key's last value, as every key's values (a repeated key
    # holds the list), or as nothing when the address has no query.
    "query": dict(cpp="std::optional<QueryMap>", optional=True, whole="r.allQuery()",
                  variant="optionalQueryMapVariant({v})"),
    "listQuery": dict(cpp="std::optional<QueryMap>", optional=True,
                      whole="r.preparedQueryAll()", variant="optionalQueryMapVariant({v})"),
    "queryOrNone": dict(cpp="std::optional<QueryMap>", optional=True,
                        whole="r.allQueryOrNone()", variant="optionalQueryMapVariant({v})"),
    # Written with every value as its text (a list as "[a, b]").
    "textQuery": dict(cpp="std::optional<QueryMap>", optional=True, whole="r.allQuery()",
                      text=True, variant="optionalQueryMapVariant({v})"),
    "textQueryOrNone": dict(cpp="std::optional<QueryMap>", optional=True,
                            whole="r.allQueryOrNone()", text=True,
                            variant="optionalQueryMapVariant({v})"),
}

# The content classes a path can derive from, with the fields they bring and how the
# generated code reaches them.
BASES = {
    "root": ("RoutePath", []),
    "profile": ("ProfileContentPath", ["profile"]),
    "dataset": ("DatasetContentPath", ["profile", "datasetSlug"]),
    "slice": ("SliceContentPath", ["profile", "sliceSlug"]),
    "project": ("ProjectsContentPath", ["profile", "projectId"]),
    "draft": ("DraftProjectsContentPath", ["profile", "draftProjectName"]),
    "organization": ("OrganizationContentPath", ["organizationSlug"]),
}
BASE_ACCESS = {
    "profile": "profilePath()",
    "datasetSlug": "datasetSlug()",
    "sliceSlug": "sliceSlug()",
    "projectId": "projectId()",
    "draftProjectName": "draftProjectName()",
    "organizationSlug": "organizationSlug()",
}
CONDITIONS = {"staff": "r.staff()", "signedIn": "r.signedIn()",
              "demoPages": "r.demoPagesShown()"}
KEYS = ("handwritten", "base", "under", "url", "also", "when", "print", "title", "name",
        "track", "key", "field", "loose", "declare", "custom", "read")
REPEATED = ("also", "declare", "field")
PARAM = re.compile(r"^\{([A-Za-z][A-Za-z0-9]*)(?::([A-Za-z]+[?=]?))?(?:=([A-Za-z]+))?\}$")
TEMPLATE = re.compile(r"\{([A-Za-z][A-Za-z0-9]*)(?:\|(\d+))?\}")


class Param:
    def __init__(self, name, type_name, where, key=None, index=None, default=None):
        if type_name not in TYPES and type_name not in ("profile", "organization"):
            raise TableError(f"unknown type {type_name!r} of {name}")
        if default and not TYPES[type_name].get("enum"):
            raise TableError(f"only an enumeration takes a default ({name})")
        self.name, self.type, self.where, self.key, self.index = (
            name, type_name, where, key, index)
        self.default = f"{TYPES[type_name]['cpp']}::{default}" if default else None


class Pattern:
    """One address pattern: segments (literal texts or parameters) and query parts."""

    def __init__(self, text):
        self.text = text
        path, _, query = text.partition("?")
        self.prefix = path.endswith("...")
        if self.prefix:
            path = path[:-3]
        self.path = path  # as written, for the printer
        self.segments = []
        self.params = []
        for index, part in enumerate(p for p in path.split("/") if p):
            if part.startswith("@{"):
                match = PARAM.match(part[1:])
                if not match or match.group(2) != "organization" or index != 0:
                    raise TableError(f"bad owner segment {part!r}")
                param = Param(match.group(1), "organization", "owner", index=index)
                self.segments.append(param)
                self.params.append(param)
                continue
            match = PARAM.match(part)
            if match:
                name, type_name = match.group(1), match.group(2) or "text"
                if type_name not in TYPES and name != "profile":
                    raise TableError(f"unknown type {type_name!r} of {name}")
                if name == "profile":
                    if index != 0:
                        raise TableError("{profile} must open the address")
                    type_name, where = "profile", "owner"
                else:
                    where = "segment"
                    if "seg" not in TYPES[type_name]:
                        raise TableError(f"type {type_name} cannot be a path segment")
                param = Param(name, type_name, where, index=index)
                self.segments.append(param)
                self.params.append(param)
            elif "{" in part:
                raise TableError(f"bad segment {part!r}")
            else:
                self.segments.append(part)
        self.query = []
        for part in query.split("&") if query else []:
            key, equals, value = part.partition("=")
            match = PARAM.match(value if equals else key)
            if not match:
                raise TableError(f"bad query part {part!r}")
            name, type_name = match.group(1), match.group(2) or "text"
            if type_name not in TYPES:
                raise TableError(f"unknown type {type_name!r} of {name}")
            if equals:
                if "query" not in TYPES[type_name]:
                    raise TableError(f"type {type_name} cannot be a query value")
                param = Param(name, type_name, "query", key=key, default=match.group(3))
            else:
                if "whole" not in TYPES[type_name]:
                    raise TableError(f"type {type_name} is not a whole query")
                param = Param(name, type_name, "whole")
            self.query.append(param)
            self.params.append(param)


class Route:
    def __init__(self, name, line, source):
        self.name, self.line, self.source = name, line, source
        self.values = {}

    def get(self, key, default=None):
        return self.values.get(key, default)

    def finish(self):
        self.handwritten = "handwritten" in self.values
        self.base = self.get("base", "root")
        if self.base not in BASES:
            raise TableError(f"unknown base {self.base!r}")
        self.base_class, self.base_fields = BASES[self.base]
        if "url" not in self.values:
            raise TableError("a route needs a url")
        self.url = Pattern(self.get("url"))
        self.also = [Pattern(text) for text in self.get("also", [])]
        self.read = self.get("read", "yes")
        if self.read not in ("yes", "no", "fromReading", "alsoOnly"):
            raise TableError(f"unknown read {self.read!r}")
        self.print = self.get("print", "joined")
        if self.print not in ("joined", "uri", "uri?"):
            raise TableError(f"unknown print {self.print!r}")
        self.when = self.get("when")
        if self.when and self.when not in CONDITIONS:
            raise TableError(f"unknown condition {self.when!r}")
        self.loose = set(self.get("loose", "").split())
        self.custom = set(self.get("custom", "").split())
        self.track = []
        for item in self.get("track", "").split():
            key, _, field = item.partition("=")
            self.track.append((key, field or key))
        self.extra = []
        for text in self.get("field", []):
            name, _, type_name = text.partition(":")
            param = Param(name, type_name, "field")
            self.extra.append(param)
        names = [p.name for p in self.url.params]
        for field in self.base_fields:
            if field not in names:
                raise TableError(f"base {self.base} needs {{{field}}} in the url")
        own = []
        seen = set()
        for param in self.url.params + self.extra:
            if param.name in seen:
                raise TableError(f"field {param.name} twice")
            seen.add(param.name)
            if param.name not in self.base_fields:
                own.append(param)
        self.fields = [p for p in self.url.params if p.name in self.base_fields] + own
        self.own = own
        for pattern in self.also:
            if sorted(p.name for p in pattern.params) != sorted(names):
                raise TableError(f"{pattern.text!r} must read the fields of the url")
        for name in self.loose | {field for _, field in self.track}:
            if name not in seen:
                raise TableError(f"no field {name}")
        if not self.handwritten:
            if "title" not in self.values:
                raise TableError("a route needs a title")
            if "name" not in self.values:
                if TEMPLATE.search(self.values["title"]):
                    raise TableError("a route whose title has fields needs a name")
                self.values["name"] = self.values["title"]


def parse_table(path):
    routes = []
    current = None
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().splitlines()
    for number, raw in enumerate(lines, 1):
        try:
            if not raw.strip() or raw.lstrip().startswith("#"):
                continue
            if not raw[0].isspace():
                if not re.match(r"^[A-Z][A-Za-z0-9]*Path$", raw.strip()):
                    raise TableError(f"bad class name {raw.strip()!r}")
                current = Route(raw.strip(), number, path)
                routes.append(current)
                continue
            if current is None:
                raise TableError("a description before the first route")
            key, _, value = raw.strip().partition(" ")
            value = value.strip()
            if key not in KEYS:
                raise TableError(f"unknown key {key!r}")
            if key in REPEATED:
                current.values.setdefault(key, []).append(value)
            elif key in current.values:
                raise TableError(f"{key} given twice")
            else:
                current.values[key] = value
        except TableError as error:
            raise TableError(f"{path}:{number}: {error}")
    names = set()
    for route in routes:
        try:
            if route.name in names:
                raise TableError("route given twice")
            names.add(route.name)
            route.finish()
        except TableError as error:
            raise TableError(f"{path}:{route.line}: {route.name}: {error}")
    for route in routes:
        under = route.get("under")
        if under and under not in names:
            raise TableError(f"{path}:{route.line}: {route.name}: no route {under}")
    return routes


def lit(text):
    return f'QStringLiteral("{text}")' if text else "QString()"


def member(route, name):
    if name in route.base_fields:
        return BASE_ACCESS[name]
    return f"m_{name}"


def param_of(route, name):
    for param in route.fields:
        if param.name == name:
            return param
    raise TableError(f"no field {name}")


def text_of(route, name):
    """The field as text, for titles and keys."""
    if name == "profile":
        return "profileUrl()"
    param = param_of(route, name)
    value = member(route, name)
    if param.type == "uuid":
        return f"{value}.toString(QUuid::WithoutBraces)"
    if param.type not in ("text", "text=", "organization"):
        raise TableError(f"{name} is no text")
    return value


def template(route, text):
    """A title or key template as a C++ expression."""
    parts = []
    position = 0
    for match in TEMPLATE.finditer(text):
        if match.start() > position:
            parts.append(lit(text[position:match.start()]))
        name, width = match.group(1), match.group(2)
        if name == "displayName":
            expression = "displayName()"
        elif name == "profileUrl":
            expression = "profileUrl()"
        else:
            expression = text_of(route, name)
        if width:
            expression = f"{expression}.left({width})"
        parts.append(expression)
        position = match.end()
    if position < len(text):
        parts.append(lit(text[position:]))
    if not parts:
        return "QString()"
    if len(parts) == 1 and parts[0].startswith("QStringLiteral"):
        return parts[0]
    if parts[0].startswith("QStringLiteral") or len(parts) == 1:
        return " + ".join(parts)
    return "QString() + " + " + ".join(parts)


def path_expression(route):
    """The path part of the url as a C++ expression."""
    pattern = route.url
    parts = []
    path = pattern.path
    position = 0
    tokens = re.finditer(r"@?\{[^}]*\}", path)
    for token in tokens:
        if token.start() > position:
            parts.append(lit(path[position:token.start()]))
        match = PARAM.match(token.group(0).lstrip("@"))
        name = match.group(1)
        if name == "profile":
            parts.append("profileUrl()")
        else:
            param = param_of(route, name)
            if param.type == "organization":
                parts.append(lit("@"))
                parts.append(member(route, name))
            else:
                parts.append(TYPES[param.type]["write"].format(v=member(route, name)))
        position = token.end()
    if position < len(path):
        parts.append(lit(path[position:]))
    merged = []
    for part in parts:
        if merged and merged[-1].startswith('QStringLiteral("') and part.startswith(
                'QStringLiteral("'):
            merged[-1] = merged[-1][:-2] + part[len('QStringLiteral("'):]
        else:
            merged.append(part)
    return " + ".join(merged)


def full_url_body(route):
    path = path_expression(route)
    query = route.url.query
    lines = []
    if route.print == "joined":
        if any(p.where == "whole" for p in query) or len(query) > 1:
            raise TableError("a joined address holds one query value at most")
        if not query:
            return [f"return {path};"]
        param = query[0]
        value = member(route, param.name)
        written = TYPES[param.type]["write"].format(v=value)
        prefix = lit(f"?{param.key}=")
        if TYPES[param.type].get("optional"):
            return [f"QString url = {path};",
                    f"if ({value})",
                    f"    url += {prefix} + {written};",
                    "return url;"]
        return [f"return {path} + {prefix} + {written};"]
    whole = [p for p in query if p.where == "whole"]
    if whole:
        function = "routeQueryAsText" if TYPES[whole[0].type].get("text") else "routeQueryOrEmpty"
        lines.append(f"QueryMap query = {function}({member(route, whole[0].name)});")
    else:
        lines.append("QueryMap query;")
    for param in query:
        if param.where == "whole":
            continue
        value = member(route, param.name)
        type_info = TYPES[param.type]
        written = type_info["write"].format(v=value)
        if type_info.get("optional"):
            lines.append(f"if ({value})")
            lines.append(f"    query.set({lit(param.key)}, {written});")
        else:
            lines.append(f"query.set({lit(param.key)}, {written});")
    if route.print == "uri":
        lines.append(f"return uri_codec::buildUri({path}, query.isEmpty() ? std::nullopt "
                     f": std::optional<QueryMap>(query));")
    else:
        lines.append(f"return uri_codec::buildUri({path}, query);")
    if not query:
        return [f"return uri_codec::buildUri({path}, std::nullopt);"]
    return lines


def analytics_body(route):
    name = lit(route.get("name"))
    if route.base == "root":
        if not route.track:
            return [f"return {{{name}, std::nullopt}};"]
        lines = ["QJsonObject properties;"]
    else:
        lines = ["QJsonObject properties = analyticsProps();"]
    for key, field in route.track:
        param = param_of(route, field)
        type_info = TYPES.get(param.type, {})
        value = member(route, field)
        if param.type in ("text", "text=", "organization"):
            json = value
        elif param.type == "uuid":
            json = f"{value}.toString(QUuid::WithoutBraces)"
        else:
            json = type_info["json"].format(v=value)
        if type_info.get("optional"):
            lines.append(f"if ({value})")
            lines.append(f"    properties.insert({lit(key)}, {json});")
        else:
            lines.append(f"properties.insert({lit(key)}, {json});")
    if route.base == "root":
        lines.append(f"if (properties.isEmpty())")
        lines.append(f"    return {{{name}, std::nullopt}};")
    lines.append(f"return {{{name}, properties}};")
    return lines


def cpp_type(param):
    if param.type == "organization":
        return "QString"
    return TYPES[param.type]["cpp"]


def default_of(param):
    if param.default:
        return param.default
    type_info = TYPES.get(param.type, {})
    if type_info.get("optional"):
        return "std::nullopt"
    return type_info.get("default")


def constructor_parameters(route):
    params = []
    defaults_allowed = True
    for param in reversed(route.fields):
        if param.name == "profile":
            declaration = "ProfilePath profile"
            defaults_allowed = False
        else:
            declaration = f"{cpp_type(param)} {param.name}"
            default = default_of(param)
            if default and defaults_allowed:
                declaration += f" = {default}"
            else:
                defaults_allowed = False
        params.append(declaration)
    return list(reversed(params))


def moved(param):
    if param.name == "profile":
        return "std::move(profile)"
    if TYPES.get(param.type, {}).get("enum") or param.type in ("uuid",):
        return param.name
    return f"std::move({param.name})"


def class_declaration(route):
    lines = []
    base = route.base_class
    lines.append(f"class {route.name} final : public {base}")
    lines.append("{")
    lines.append(f"    HALVANE_ROUTE_PATH({route.name})")
    lines.append("public:")
    params = constructor_parameters(route)
    explicit = "explicit " if len(params) == 1 or (
        params and all("=" in p for p in params[1:])) else ""
    initialisers = []
    base_args = [moved(p) for p in route.fields if p.name in route.base_fields]
    if route.base != "root":
        initialisers.append(f"{base}({', '.join(base_args)})")
    for param in route.own:
        initialisers.append(f"m_{param.name}({moved(param)})")
    if params:
        signature = f"    {explicit}{route.name}({', '.join(params)})"
        if initialisers:
            lines.append(signature)
            lines.append(f"        : {', '.join(initialisers)}")
            lines.append("    {}")
        else:
            lines.append(signature + " {}")
    for param in route.own:
        type_name = cpp_type(param)
        if TYPES.get(param.type, {}).get("enum"):
            lines.append(f"    [[nodiscard]] {type_name} {param.name}() const "
                         f"{{ return m_{param.name}; }}")
        else:
            lines.append(f"    [[nodiscard]] const {type_name} &{param.name}() const "
                         f"{{ return m_{param.name}; }}")
    whole = [p for p in route.own if p.where == "whole"]
    if whole:
        name = whole[0].name
        args = []
        for param in route.fields:
            if param.name == name:
                args.append(f"{name} ? {name}->value : m_{name}")
            elif param.name in route.base_fields:
                args.append(BASE_ACCESS[param.name])
            else:
                args.append(f"m_{param.name}")
        lines.append("    // No value keeps the held query; a null value drops it.")
        lines.append(f"    [[nodiscard]] {route.name}")
        lines.append(f"    copyWith(std::optional<kestrum::core::Nullable<QueryMap>> {name}) "
                     f"const")
        lines.append("    {")
        lines.append(f"        return {route.name}({', '.join(args)});")
        lines.append("    }")
    for declaration in route.get("declare", []):
        lines.append(f"    {declaration}")
    lines.append("    [[nodiscard]] QString fullUrl() const override;")
    lines.append("    [[nodiscard]] QString screenName() const override;")
    lines.append("    [[nodiscard]] PageSessionTrackerScreenInfo screenInfoForAnalytics() const "
                 "override;")
    compared = [p for p in route.own if p.name not in route.loose]
    if compared:
        lines.append("    [[nodiscard]] QVariantList props() const override;")
    if route.get("key"):
        lines.append("")
        lines.append("protected:")
        lines.append("    [[nodiscard]] std::optional<QString> globalKeyText() const override;")
    if route.own:
        lines.append("")
        lines.append("private:")
        for param in route.own:
            lines.append(f"    {cpp_type(param)} m_{param.name};")
    lines.append("};")
    return lines


def function(lines, signature, body):
    lines.append(signature)
    lines.append("{")
    for line in body:
        lines.append(f"    {line}" if line else "")
    lines.append("}")
    lines.append("")


def class_definition(route):
    lines = [f"// {route.name}", ""]
    if "fullUrl" not in route.custom:
        function(lines, f"QString {route.name}::fullUrl() const", full_url_body(route))
    function(lines, f"QString {route.name}::screenName() const",
             [f"return {template(route, route.get('title'))};"])
    function(lines, f"PageSessionTrackerScreenInfo {route.name}::screenInfoForAnalytics() const",
             analytics_body(route))
    compared = [p for p in route.own if p.name not in route.loose]
    if compared:
        values = [TYPES[p.type]["variant"].format(v=f"m_{p.name}") if p.type in TYPES
                  else f"m_{p.name}" for p in compared]
        if route.base == "root":
            body = [f"return {{fullUrl(), {', '.join(values)}}};"]
        else:
            body = [f"return {route.base_class}::props() << {' << '.join(values)};"]
        function(lines, f"QVariantList {route.name}::props() const", body)
    if route.get("key"):
        function(lines, f"std::optional<QString> {route.name}::globalKeyText() const",
                 [f"return {template(route, route.get('key'))};"])
    return lines


def reader_condition(route, pattern):
    count = len(pattern.segments)
    checks = [f"r.count() {'>=' if pattern.prefix else '=='} {count}"]
    for index, segment in enumerate(pattern.segments):
        if isinstance(segment, str):
            checks.append(f'r.segmentIs({index}, "{segment}")')
        elif segment.type == "profile":
            checks.append("r.ownerIs(RouteOwner::profile)")
        elif segment.type == "organization":
            checks.append("r.ownerIs(RouteOwner::organization)")
    if route.when:
        checks.append(CONDITIONS[route.when])
    return " && ".join(checks)


def reader_value(param, lines):
    type_info = TYPES.get(param.type, {})
    if param.type == "profile":
        return "r.profile()"
    if param.type == "organization":
        return "r.ownerHandle()"
    if param.where == "segment":
        expression = type_info["seg"].format(s=f"r.segment({param.index})", i=param.index)
        if type_info.get("checked"):
            lines.append(f"const auto {param.name} = {expression};")
            lines.append(f"if (!{param.name}) {{")
            lines.append("    r.appendUnknown();")
            lines.append("    return true;")
            lines.append("}")
            return f"*{param.name}"
        return expression
    if param.where == "query":
        return type_info["query"].format(q=f'r.query(QStringLiteral("{param.key}"))')
    if param.where == "whole":
        return type_info["whole"]
    return default_of(param) or f"{cpp_type(param)}()"


def reader_rows(routes, parent):
    children = [r for r in routes if r.get("under") == parent and r.read != "no"
                and r.name not in ("HomePath", "UnknownPath")]
    lines = []
    for route in children:
        patterns = [] if route.read == "alsoOnly" else [route.url]
        patterns += route.also
        has_children = any(r.get("under") == route.name for r in routes)
        for pattern in patterns:
            lines.append(f"    // {route.name}: {pattern.text}")
            lines.append(f"    if ({reader_condition(route, pattern)}) {{")
            body = []
            by_name = {p.name: p for p in pattern.params}
            values = []
            for field in route.fields:
                if field.name in by_name:
                    values.append(reader_value(by_name[field.name], body))
                else:
                    values.append(reader_value(field, body))
            if route.read == "fromReading":
                made = (f"std::make_shared<const {route.name}>({route.name}::fromReading("
                        f"{', '.join(values + ['r'])}))")
            elif route.name == "ProfilePath":
                made = "std::make_shared<const ProfilePath>(r.profile())"
            else:
                made = f"makeRoutePath<{route.name}>({', '.join(values)})"
            body.append(f"r.append({made});")
            if has_children:
                body.append(f"(void)read{route.name}Children(r);")
            body.append("return true;")
            lines.extend(f"        {line}" for line in body)
            lines.append("    }")
    return children, lines


def generate(routes):
    header = [
        "// Generated by halvane/routing/tools/generate_routes.py from routes.table; do not edit.",
        "#pragma once",
        "",
        '#include "halvane/common/menus/settings_menu_ids.h"',
        '#include "halvane/routing/content_paths.h"',
        '#include "halvane/routing/dataset_detail_paths.h"',
        '#include "halvane/routing/login_paths.h"',
        '#include "halvane/routing/profile_path.h"',
        '#include "halvane/routing/project_add_path.h"',
        '#include "halvane/routing/query_map.h"',
        '#include "halvane/routing/route_param_enums.h"',
        '#include "halvane/routing/route_path.h"',
        '#include "kestrum_core/async/async_resource.h"',
        "",
        "#include <QJsonObject>",
        "#include <QRectF>",
        "#include <QStringList>",
        "#include <QUuid>",
        "",
        "#include <optional>",
        "",
        "namespace halvane {",
        "",
    ]
    source = [
        "// Generated by halvane/routing/tools/generate_routes.py from routes.table; do not edit.",
        '#include "halvane/routing/route_paths.h"',
        "",
        '#include "halvane/common/menus/settings_menu_id_mappers.h"',
        '#include "halvane/common/query_params/rect_query_param_serializer.h"',
        '#include "halvane/routing/route_printing.h"',
        '#include "halvane/routing/uri_codec.h"',
        "",
        "namespace halvane {",
        "",
    ]
    for route in routes:
        if route.handwritten:
            continue
        try:
            header.extend(class_declaration(route))
            header.append("")
            source.extend(class_definition(route))
        except TableError as error:
            raise TableError(f"{route.source}:{route.line}: {route.name}: {error}")
    header.append("} // namespace halvane")
    source.append("} // namespace halvane")

    reader = [
        "// Generated by halvane/routing/tools/generate_routes.py from routes.table; do not edit.",
        '#include "halvane/routing/route_reading.h"',
        "",
        '#include "halvane/common/menus/settings_menu_id_mappers.h"',
        '#include "halvane/common/query_params/rect_query_param_serializer.h"',
        '#include "halvane/routing/route_paths.h"',
        "",
        "namespace halvane {",
        "",
        "namespace {",
        "",
    ]
    parents = [None] + [r.name for r in routes]
    bodies = {}
    for parent in parents:
        try:
            children, lines = reader_rows(routes, parent)
        except TableError as error:
            raise TableError(f"below {parent or 'the top level'}: {error}")
        if children:
            bodies[parent] = lines
    for parent in bodies:
        if parent:
            reader.append(f"bool read{parent}Children(RouteReading &r);")
    reader.append("")
    for parent, lines in bodies.items():
        name = f"read{parent}Children" if parent else "readTopLevelRoutes"
        if parent:
            reader.append(f"// The routes above {parent}, tried in table order.")
        reader.append(f"bool {name}(RouteReading &r)")
        reader.append("{")
        reader.extend(lines)
        reader.append("    return false;")
        reader.append("}")
        reader.append("")
    reader.append("} // namespace")
    reader.append("")
    reader.append("bool readRouteTable(RouteReading &r)")
    reader.append("{")
    reader.append("    return readTopLevelRoutes(r);")
    reader.append("}")
    reader.append("")
    reader.append("} // namespace halvane")

    types = [
        "// Generated by halvane/routing/tools/generate_routes.py from routes.table; do not edit.",
        '#include "halvane/routing/route_types.h"',
        "",
        '#include "halvane/routing/route_paths.h"',
        "",
        "namespace halvane {",
        "",
        "const std::vector<RouteType> &routeTypes()",
        "{",
        "    static const std::vector<RouteType> types{",
    ]
    for route in routes:
        types.append(f'        {{typeid({route.name}), QStringLiteral("{route.name}")}},')
    types += ["    };", "    return types;", "}", "", "} // namespace halvane"]
    return {
        "route_paths.h": "\n".join(header) + "\n",
        "route_paths.cpp": "\n".join(source) + "\n",
        "route_reader.cpp": "\n".join(reader) + "\n",
        "route_types.cpp": "\n".join(types) + "\n",
    }


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    table, output = argv[1], argv[2]
    try:
        routes = parse_table(table)
        files = generate(routes)
    except TableError as error:
        print(f"generate_routes: {error}", file=sys.stderr)
        return 1
    os.makedirs(output, exist_ok=True)
    for name, text in files.items():
        write_if_changed(os.path.join(output, name), text)
    with open(os.path.join(output, "routes.stamp"), "w", encoding="utf-8") as handle:
        handle.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
