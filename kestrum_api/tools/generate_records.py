#!/usr/bin/env python3
"""Generates the C++ API records and enumerations from the schema files.

Usage:
  generate_records.py --out-dir DIR [--list] SCHEMA.json...

Every schema file may define member lists, enumerations and records; names are global, so a
record in one file may hold records and enumerations of any other file. Output (under
DIR/kestrum_api/models/): one header per enumeration, one header per record, and one or more
.cpp files per schema file with the readers, writers, equality and hashes of its records.
With --list the generator only prints the output paths (';'-separated) for CMake.
Files whose content did not change are not rewritten, so an edit rebuilds only what it
touches. See kestrum_api/schema/README.md for the schema language.
"""

import argparse
import json
import os
import re
import sys

RECORDS_PER_SOURCE = 24

CPP_RESERVED = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
    # Platform and Qt macros that break plain identifiers.
    "small", "near", "far", "interface", "signals", "slots", "emit", "foreach", "forever",
    "unix", "linux", "errno", "major", "minor", "NULL", "EOF", "TRUE", "FALSE", "DOMAIN",
    "OVERFLOW", "UNDERFLOW",
    # Names the generated struct itself uses.
    "fromJson", "toJson", "hashCode", "kTypeName", "kTypeHash",
}

SCALARS = {
    # type word: (C++ type, read call, write call, diagnostic name)
    "text": ("QString", "readText", "writeText"),
    "flag": ("bool", "readFlag", "writeFlag"),
    "integer": ("std::int64_t", "readInteger", "writeInteger"),
    "number": ("double", "readNumber", "writeNumber"),
    "datetime": ("ApiDateTime", "readDateTime", "writeDateTime"),
    "date": ("ApiDateTime", "readDateTime", "writeDate"),
    "json": ("JsonValue", "readJsonValue", "writeJsonValue"),
    "object": ("JsonObject", "readJsonObject", "writeJsonValue"),
}


# Names of the hand-written runtime in kestrum::api (and kestrum::api::codec, which the
# generated sources use); a schema type may not take them.
RUNTIME_NAMES = {"Json", "JsonValue", "JsonObject", "ApiDateTime", "ApiReadError",
                 "ApiEnumTraits", "ApiEnum", "ApiRecord", "ApiRecordReader", "ApiHashable",
                 "Where", "NestingGuard"}

DIAGNOSTIC_NAMES = {"datetime": "date-time", "json": "JSON value", "object": "JSON object"}


class SchemaError(Exception):
    pass


def cpp_identifier(name):
    name = name.replace("$", "_")
    name = re.sub(r"[^0-9A-Za-z_]", "_", name)
    if name and name[0].isdigit():
        name = "_" + name
    if name in CPP_RESERVED:
        name += "_"
    return name


def lower_camel_field(key):
    """"is_sequence" -> isSequence; a key already in lower camel case keeps its form."""
    parts = [p for p in re.split(r"[^0-9A-Za-z]+", key) if p != ""]
    if not parts:
        raise SchemaError(f'key "{key}" has no letters')
    name = parts[0] + "".join(p[:1].upper() + p[1:] for p in parts[1:])
    return cpp_identifier(name)


def lower_first(name):
    return name[:1].lower() + name[1:]


def snake_file(type_name):
    """UsersUidPayoutsGet$Response -> users_uid_payouts_get_response,
    Convert3DObjectsTo2DHistory -> convert_3d_objects_to_2d_history."""
    name = type_name.replace("$", "_")
    out = []
    for i, c in enumerate(name):
        prev = name[i - 1] if i > 0 else ""
        nxt = name[i + 1] if i + 1 < len(name) else ""
        if i > 0 and c != "_" and prev != "_":
            if c.isupper() and (prev.islower() or (prev.isupper() and nxt.islower())):
                out.append("_")
            elif c.isdigit() and prev.isalpha():
                out.append("_")
        out.append(c.lower())
    return re.sub(r"_+", "_", "".join(out))


def cpp_string(text):
    return json.dumps(text, ensure_ascii=False)


class Enum:
    def __init__(self, name, members, source):
        self.name = name
        self.cpp = cpp_identifier(name)
        self.members = members  # [(identifier, wire)] without the unknown member
        self.source = source
        self.file = snake_file(name)

    def member_cpp(self, identifier):
        return cpp_identifier(identifier)


class Field:
    pass


class Record:
    def __init__(self, entry, source):
        self.name = entry["name"]
        self.cpp = cpp_identifier(self.name)
        self.doc = entry.get("doc", "")
        self.derivable = bool(entry.get("derivable", False))
        self.identity_equality = bool(entry.get("identityEquality", False))
        self.custom_reader = bool(entry.get("customReader", False))
        self.raw_fields = entry.get("fields", [])
        self.source = source
        self.file = snake_file(self.name)
        self.fields = []
        unknown = set(entry) - {"name", "doc", "derivable", "identityEquality", "customReader",
                               "fields"}
        if unknown:
            raise SchemaError(f"{self.name}: unknown record options {sorted(unknown)}")


FIELD_RE = re.compile(r"^\s*(?P<key>[^:]+?)\s*:\s*(?P<type>.+?)\s*$")
BASE_RE = re.compile(r"^[A-Za-z0-9_$]+$")


class TypeNode:
    """A base type word or name, or a list of elements (which may be optional)."""

    def __init__(self, base=None, element=None, element_optional=False):
        self.base = base
        self.element = element
        self.element_optional = element_optional

    @property
    def is_list(self):
        return self.element is not None


def parse_type_node(text, where):
    """"[ [number?] ]" -> list of (list of optional numbers)."""
    if text.startswith("["):
        if not text.endswith("]"):
            raise SchemaError(f'{where}: cannot read type "{text}"')
        inner = text[1:-1]
        optional = inner.endswith("?")
        if optional:
            inner = inner[:-1]
        return TypeNode(element=parse_type_node(inner, where), element_optional=optional)
    if not BASE_RE.match(text):
        raise SchemaError(f'{where}: cannot read type "{text}"')
    return TypeNode(base=text)


def parse_field(raw, record):
    if isinstance(raw, str):
        m = FIELD_RE.match(raw)
        if not m:
            raise SchemaError(f'{record.name}: cannot read field "{raw}"')
        entry = {"key": m.group("key"), "type": m.group("type")}
    elif isinstance(raw, dict):
        entry = dict(raw)
    else:
        raise SchemaError(f"{record.name}: a field is a text or an object")
    allowed = {"key", "type", "name", "doc", "default", "readDefault", "reader", "fallback",
               "required"}
    unknown = set(entry) - allowed
    if unknown:
        raise SchemaError(f'{record.name}.{entry.get("key")}: unknown field options '
                          f"{sorted(unknown)}")
    f = Field()
    f.key = entry["key"]
    f.doc = entry.get("doc", "")
    t = entry["type"].replace(" ", "")
    where = f"{record.name}.{f.key}"
    required_mark = t.endswith("!")
    if required_mark:
        t = t[:-1]
    f.list_may_be_absent = t.startswith("[") and t.endswith("]?")
    if f.list_may_be_absent:
        t = t[:-1]
    if t.endswith("?"):
        raise SchemaError(f"{where}: '?' follows a list (it may be absent) or an element")
    f.node = parse_type_node(t, where)
    f.is_list = f.node.is_list
    f.required = required_mark or bool(entry.get("required", False))
    innermost = f.node
    while innermost.is_list:
        innermost = innermost.element
    f.base = innermost.base
    f.name = cpp_identifier(entry["name"]) if "name" in entry else lower_camel_field(f.key)
    f.default = entry.get("default")
    f.read_default = entry.get("readDefault")
    f.reader = entry.get("reader", "nullable")
    f.fallback = entry.get("fallback")
    if f.reader not in ("nullable", "defaulting"):
        raise SchemaError(f"{record.name}.{f.key}: reader is nullable or defaulting")
    if f.is_list and f.required:
        raise SchemaError(f"{record.name}.{f.key}: a list is never required")
    return f


class Model:
    def __init__(self):
        self.member_lists = {}
        self.enums = {}
        self.records = {}
        self.sources = []  # (stem, path, [records])

    def load(self, path):
        with open(path, encoding="utf-8") as fh:
            try:
                data = json.load(fh)
            except json.JSONDecodeError as e:
                raise SchemaError(f"{path}: {e}")
        stem = os.path.splitext(os.path.basename(path))[0]
        unknown = set(data) - {"doc", "memberLists", "enums", "records"}
        if unknown:
            raise SchemaError(f"{path}: unknown sections {sorted(unknown)}")
        for name, members in data.get("memberLists", {}).items():
            if name in self.member_lists:
                raise SchemaError(f"{path}: member list {name} defined twice")
            self.member_lists[name] = members
        pending_enums = data.get("enums", [])
        records = []
        for entry in data.get("records", []):
            r = Record(entry, stem)
            if r.name in self.records or r.name in self.enums:
                raise SchemaError(f"{path}: {r.name} defined twice")
            if r.cpp in RUNTIME_NAMES:
                raise SchemaError(f"{path}: {r.name} is a name of the runtime")
            self.records[r.name] = r
            records.append(r)
        self.sources.append((stem, path, records, pending_enums))

    def resolve(self):
        for stem, path, _, enum_entries in self.sources:
            for entry in enum_entries:
                names = entry.get("names") or [entry.get("name")]
                members = entry.get("members")
                if isinstance(members, str):
                    if not members.startswith("@") or members[1:] not in self.member_lists:
                        raise SchemaError(f"{path}: unknown member list {members}")
                    members = self.member_lists[members[1:]]
                parsed = []
                for m in members:
                    if isinstance(m, str):
                        parsed.append((m, m))
                    elif isinstance(m, list) and len(m) == 2:
                        parsed.append((m[0], m[1]))
                    else:
                        raise SchemaError(f"{path}: member {m!r} is a text or [name, wire]")
                wires = [w for _, w in parsed]
                if len(set(wires)) != len(wires) or "" in wires:
                    raise SchemaError(f"{path}: {names}: wire texts repeat or are empty")
                if len(parsed) > 254:
                    raise SchemaError(f"{path}: {names}: too many members")
                for name in names:
                    if not name:
                        raise SchemaError(f"{path}: an enumeration without a name")
                    if name in self.enums or name in self.records:
                        raise SchemaError(f"{path}: {name} defined twice")
                    if cpp_identifier(name) in RUNTIME_NAMES:
                        raise SchemaError(f"{path}: {name} is a name of the runtime")
                    self.enums[name] = Enum(name, parsed, stem)
        for r in self.records.values():
            seen_keys = set()
            seen_names = set()
            for raw in r.raw_fields:
                f = parse_field(raw, r)
                if f.key in seen_keys or f.name in seen_names:
                    raise SchemaError(f"{r.name}: key {f.key} or field {f.name} repeats")
                seen_keys.add(f.key)
                seen_names.add(f.name)
                self.classify(r, f)
                r.fields.append(f)

    def classify(self, r, f):
        where = f"{r.name}.{f.key}"
        if f.base in SCALARS:
            f.kind = "scalar"
            f.element_cpp = SCALARS[f.base][0]
        elif f.base in self.enums:
            f.kind = "enum"
            f.enum = self.enums[f.base]
            f.element_cpp = f.enum.cpp
        elif f.base in self.records:
            f.kind = "record"
            f.record = self.records[f.base]
            f.element_cpp = f.record.cpp
        else:
            raise SchemaError(f'{where}: unknown type "{f.base}"')
        if f.kind == "enum" and f.is_list and (f.node.element.is_list or
                                               f.node.element_optional):
            raise SchemaError(f"{where}: an enumeration list is flat and has no null elements")
        if f.default is not None and (f.is_list or f.base not in ("flag", "integer", "number",
                                                                  "text")):
            raise SchemaError(f"{where}: a default is for flag, integer, number or text")
        if f.default is not None and f.required:
            raise SchemaError(f"{where}: required and default exclude each other")
        if f.read_default is not None:
            if f.is_list or f.base not in ("flag", "integer", "number", "text"):
                raise SchemaError(f"{where}: a readDefault is for flag, integer, number or text")
            if f.required or f.default is not None:
                raise SchemaError(f"{where}: readDefault excludes required and default")
        if f.reader == "defaulting" and (f.kind != "enum" or f.is_list):
            raise SchemaError(f"{where}: reader 'defaulting' is for a single enumeration")
        if f.fallback is not None:
            if f.kind != "enum" or f.is_list or f.reader != "nullable":
                raise SchemaError(f"{where}: a fallback is for a nullable enumeration")
            if f.fallback not in [m for m, _ in f.enum.members]:
                raise SchemaError(f"{where}: fallback {f.fallback} is no member")

    # --- C++ types -----------------------------------------------------------------------

    def base_cpp(self, base):
        if base in SCALARS:
            return SCALARS[base][0]
        if base in self.enums:
            return self.enums[base].cpp
        return self.records[base].cpp

    def node_cpp(self, node):
        """The C++ type of a list node, or of a base used as a list element."""
        if not node.is_list:
            return self.base_cpp(node.base)
        return f"std::vector<{self.element_cpp(node)}>"

    def element_cpp(self, list_node):
        inner = self.node_cpp(list_node.element)
        if not list_node.element_optional:
            return inner
        if not list_node.element.is_list and list_node.element.base in self.records:
            return f"std::shared_ptr<const {inner}>"
        return f"std::optional<{inner}>"

    def field_type(self, f):
        if f.is_list:
            t = self.node_cpp(f.node)
            return f"std::optional<{t}>" if f.list_may_be_absent else t
        if f.kind == "record":
            return f"std::shared_ptr<const {f.element_cpp}>"
        if f.kind == "enum" and f.reader == "defaulting":
            return f.element_cpp
        if f.default is not None or (f.required and f.kind == "scalar"):
            return f.element_cpp
        return f"std::optional<{f.element_cpp}>"

    def field_initializer(self, f):
        if f.is_list:
            return ""
        if f.kind == "enum" and f.reader == "defaulting":
            return f" = {f.enum.cpp}::swaggerGeneratedUnknown"
        if f.default is not None:
            if f.base == "flag":
                return " = true" if f.default else " = false"
            if f.base == "text":
                return f" = QStringLiteral({cpp_string(f.default)})"
            return f" = {f.default}"
        if f.required and f.kind == "scalar" and f.base in ("flag", "integer", "number"):
            return {"flag": " = false", "integer": " = 0", "number": " = 0.0"}[f.base]
        return ""


def write_if_changed(path, content, written):
    written.append(path)
    try:
        with open(path, encoding="utf-8") as fh:
            if fh.read() == content:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(content)
    os.replace(tmp, path)


HEADER_BANNER = ("// Generated by kestrum_api/tools/generate_records.py from "
                 "kestrum_api/schema/{source}.json. Do not edit.\n")


def enum_header(e):
    n = len(e.members) + 1
    members = ",\n".join(f"    {e.member_cpp(m)}" for m, _ in e.members)
    names = ", ".join(cpp_string(m) for m in ["swaggerGeneratedUnknown"] + [m for m, _ in e.members])
    wires = ", ".join(cpp_string(w) for w in [""] + [w for _, w in e.members])
    fn = lower_first(e.cpp)
    return f"""{HEADER_BANNER.format(source=e.source)}#pragma once

#include "kestrum_api/runtime/api_enum.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrum::api {{

// API enumeration {e.name}. Member 0 stands for a value this client does not know; it has no
// wire text and is written as null.
enum class {e.cpp} : std::uint8_t {{
    swaggerGeneratedUnknown,
{members}
}};

template <>
struct ApiEnumTraits<{e.cpp}>
{{
    static constexpr std::string_view kName = {cpp_string(e.name)};
    static constexpr std::array<std::string_view, {n}> kMemberNames{{{names}}};
    static constexpr std::array<std::string_view, {n}> kWireTexts{{{wires}}};
}};

[[nodiscard]] inline std::optional<{e.cpp}> {fn}NullableFromJson(const Json &value)
{{
    return enumNullableFromJson<{e.cpp}>(value);
}}

[[nodiscard]] inline {e.cpp} {fn}FromJson(const Json &value)
{{
    return enumFromJson<{e.cpp}>(value);
}}

[[nodiscard]] inline std::vector<{e.cpp}> {fn}ListFromJson(const Json &value)
{{
    return enumListFromJson<{e.cpp}>(value);
}}

// swaggerGeneratedUnknown is written as null.
[[nodiscard]] Json {fn}ListToJson(const std::vector<{e.cpp}> &members);

// "{e.name}.<member>", for diagnostics.
[[nodiscard]] inline QString toString({e.cpp} member)
{{
    return enumTextForm(member);
}}

}} // namespace kestrum::api
"""


def record_header(model, r):
    enum_includes = sorted({f.enum.file for f in r.fields if f.kind == "enum"})
    record_deps = sorted({f.record.name for f in r.fields if f.kind == "record"} - {r.name})
    lines = [HEADER_BANNER.format(source=r.source), "#pragma once\n\n"]
    lines.append('#include "kestrum_api/runtime/api_date_time.h"\n')
    lines.append('#include "kestrum_api/runtime/api_equality.h"\n')
    lines.append('#include "kestrum_api/runtime/api_hash.h"\n')
    lines.append('#include "kestrum_api/runtime/api_json.h"\n')
    for inc in enum_includes:
        lines.append(f'#include "kestrum_api/models/{inc}.h"\n')
    lines.append("\n#include <QString>\n\n#include <cstddef>\n#include <cstdint>\n"
                 "#include <memory>\n#include <optional>\n#include <string_view>\n"
                 "#include <vector>\n\nnamespace kestrum::api {\n\n")
    for dep in record_deps:
        lines.append(f"struct {model.records[dep].cpp};\n")
    if record_deps:
        lines.append("\n")
    doc = r.doc or f"API record {r.name}."
    for chunk in wrap_comment(doc):
        lines.append(f"// {chunk}\n")
    final = "" if r.derivable else " final"
    lines.append(f"struct {r.cpp}{final}\n{{\n")
    lines.append(f"    static constexpr std::string_view kTypeName = {cpp_string(r.name)};\n")
    lines.append("    static constexpr std::uint64_t kTypeHash = hashing::bytes(kTypeName);\n\n")
    for f in r.fields:
        notes = []
        if f.required:
            notes.append("required")
        if f.doc:
            notes.append(f.doc)
        comment = f"  // \"{f.key}\"" + (f"; {'; '.join(notes)}" if notes else "")
        lines.append(f"    {model.field_type(f)} {f.name}{model.field_initializer(f)};{comment}\n")
    if r.fields:
        lines.append("\n")
    lines.append("    // Fails with ApiReadError naming the record and key; unknown keys are ignored.\n")
    lines.append(f"    [[nodiscard]] static {r.cpp} fromJson(const Json &object);\n")
    lines.append("    // Every key of the table in table order; absent values as null.\n")
    lines.append("    [[nodiscard]] Json toJson() const;\n")
    if r.identity_equality:
        lines.append("    // No value equality: a record equals only itself.\n")
    lines.append(f"    [[nodiscard]] bool operator==(const {r.cpp} &other_) const;\n")
    lines.append("    [[nodiscard]] std::uint64_t hashCode() const;\n};\n\n")
    lines.append(f"[[nodiscard]] inline std::size_t qHash(const {r.cpp} &record, "
                 "std::size_t seed = 0) noexcept\n{\n"
                 "    return static_cast<std::size_t>(record.hashCode()) ^ seed;\n}\n\n")
    lines.append("} // namespace kestrum::api\n")
    if record_deps:
        lines.append("\n// Included after the definition so that records may refer to each other.\n")
        for dep in record_deps:
            lines.append(f'#include "kestrum_api/models/{model.records[dep].file}.h"\n')
    return "".join(lines)


def wrap_comment(text, width=94):
    words = text.split()
    out, line = [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            out.append(line)
            line = w
        else:
            line = f"{line} {w}" if line else w
    if line:
        out.append(line)
    return out


def scalar_reader(f):
    return SCALARS[f.base][1]


def list_reader(model, node, value, where, indent):
    """Reads a list node from the JSON expression value."""
    element = node.element
    element_type = model.element_cpp(node)
    optional = "true" if node.element_optional else "false"
    if element.is_list:
        inner = list_reader(model, element, "e", "w", indent + "    ")
        body = f"[](const Json &e, Where w) {{\n{indent}        return {inner};\n{indent}    }}"
    elif element.base in model.records:
        cpp = model.records[element.base].cpp
        fn = "readRecord" if node.element_optional else "readRecordValue"
        body = f"[](const Json &e, Where w) {{ return {fn}<{cpp}>(e, w); }}"
    else:
        body = f"[](const Json &e, Where w) {{ return {SCALARS[element.base][1]}(e, w); }}"
    return f"readList<{element_type}>({value}, {where}, {optional},\n{indent}    {body})"


def list_writer(model, node, value):
    element = node.element
    if element.is_list:
        inner = list_writer(model, element, "e")
        body = f"[](const auto &e) {{ return {inner}; }}"
    elif element.base in model.records:
        fn = "writeRecord" if node.element_optional else "writeRecordValue"
        body = f"[](const auto &e) {{ return {fn}(e); }}"
    else:
        body = f"[](const auto &e) {{ return {SCALARS[element.base][2]}(e); }}"
    return f"writeList({value}, {body})"


def read_statement(model, f, index):
    where = f'Where{{kRecord, {cpp_string(f.key)}}}'
    target = f"record.{f.name}"
    v = f"*values[{index}]"
    if f.is_list:
        if f.kind == "enum":
            expr = f"readEnumList<{f.element_cpp}>({v}, {where})"
        else:
            expr = list_reader(model, f.node, v, where, "            ")
    elif f.kind == "record":
        expr = f"readRecord<{f.element_cpp}>({v}, {where})"
    elif f.kind == "enum":
        if f.reader == "defaulting":
            expr = f"enumFromJson<{f.element_cpp}>({v})"
        elif f.fallback is not None:
            expr = (f"enumNullableFromJson<{f.element_cpp}>({v})\n"
                    f"                .value_or({f.element_cpp}::{cpp_identifier(f.fallback)})")
        else:
            expr = f"enumNullableFromJson<{f.element_cpp}>({v})"
    else:
        expr = f"{scalar_reader(f)}({v}, {where})"
    s = f"    if (values[{index}])\n        {target} = {expr};\n"
    if f.required:
        expected = DIAGNOSTIC_NAMES.get(f.base, f.base) if f.kind == "scalar" else f.base
        s += f"    else\n        failMissing({where}, {cpp_string(expected)});\n"
    elif f.list_may_be_absent:
        # Only a record built in code leaves such a list absent; a read gives a list.
        s += f"    else\n        {target}.emplace();\n"
    elif f.read_default is not None:
        # A read gives the default; a record built in code may leave the value absent.
        s += f"    else\n        {target} = {scalar_literal(f.base, f.read_default)};\n"
    return s


def scalar_literal(base, value):
    if base == "flag":
        return "true" if value else "false"
    if base == "text":
        return f"QStringLiteral({cpp_string(value)})"
    if base == "number":
        return repr(float(value))
    return f"std::int64_t{{{int(value)}}}"


def write_expression(model, f):
    v = f"this->{f.name}"
    if f.is_list:
        if f.kind == "enum":
            if f.list_may_be_absent:
                return f"{v} ? enumListToJson(*{v}) : Json()"
            return f"enumListToJson({v})"
        return list_writer(model, f.node, v)
    if f.kind == "record":
        return f"writeRecord({v})"
    if f.kind == "enum":
        return f"writeEnum({v})"
    return f"{SCALARS[f.base][2]}({v})"


def slot_function(r):
    by_length = {}
    for i, f in enumerate(r.fields):
        by_length.setdefault(len(f.key.encode("utf-8")), []).append((i, f.key))
    lines = [f"int {lower_first(r.cpp)}Slot(std::string_view key) noexcept\n{{\n"
             "    switch (key.size()) {\n"]
    for length in sorted(by_length):
        lines.append(f"    case {length}:\n")
        for i, key in by_length[length]:
            lines.append(f"        if (key == {cpp_string(key)})\n            return {i};\n")
        lines.append("        break;\n")
    lines.append("    default:\n        break;\n    }\n    return -1;\n}\n\n")
    return "".join(lines)


def record_source(model, r):
    out = []
    n = len(r.fields)
    if not r.custom_reader:
        out.append(f"{r.cpp} {r.cpp}::fromJson(const Json &object)\n{{\n")
        out.append(f"    constexpr const char *kRecord = {cpp_string(r.name)};\n")
        if n == 0:
            out.append("    (void)requireObject(object, kRecord);\n")
            out.append(f"    return {r.cpp}{{}};\n}}\n\n")
        else:
            out.append(f"    const Json *values[{n}] = {{}};\n")
            out.append(f"    collectSlots(requireObject(object, kRecord), values, "
                       f"&{lower_first(r.cpp)}Slot);\n")
            out.append(f"    {r.cpp} record;\n")
            for i, f in enumerate(r.fields):
                out.append(read_statement(model, f, i))
            out.append("    return record;\n}\n\n")
    # Members are named through this-> and locals end in "_" (no field name does), so a key
    # such as "out" or "other" cannot be shadowed.
    out.append(f"Json {r.cpp}::toJson() const\n{{\n    Json out_ = Json::object();\n")
    if n:
        out.append("    auto &entries_ = out_.get_ref<Json::object_t &>();\n")
        out.append(f"    entries_.reserve({n});\n")
        for f in r.fields:
            out.append(f"    put(entries_, {cpp_string(f.key)}, {write_expression(model, f)});\n")
    out.append("    return out_;\n}\n\n")
    out.append(f"bool {r.cpp}::operator==(const {r.cpp} &other_) const\n{{\n")
    if r.identity_equality or n == 0:
        out.append("    return this == &other_;\n}\n\n" if r.identity_equality else
                   "    return true;\n}\n\n")
    else:
        out.append("    if (this == &other_)\n        return true;\n")
        terms = [f"fieldEquals(this->{f.name}, other_.{f.name})" for f in r.fields]
        out.append("    return " + "\n        && ".join(terms) + ";\n}\n\n")
    out.append(f"std::uint64_t {r.cpp}::hashCode() const\n{{\n")
    if n == 0 or r.identity_equality:
        out.append("    return kTypeHash;\n}\n\n")
    else:
        terms = [f"deepHash(this->{f.name})" for f in r.fields]
        out.append("    return kTypeHash ^ " + "\n        ^ ".join(terms) + ";\n}\n\n")
    return "".join(out)


def source_file(model, stem, records):
    out = [HEADER_BANNER.format(source=stem)]
    for r in records:
        out.append(f'#include "kestrum_api/models/{r.file}.h"\n')
    out.append('\n#include "kestrum_api/runtime/api_record_codec.h"\n\n'
               "#include <nlohmann/json.hpp>\n\n#include <string_view>\n\n"
               "namespace kestrum::api {\n\n"
               "using namespace codec;\n"
               "using equality::deepHash;\n"
               "using equality::fieldEquals;\n\n"
               "namespace {\n\n")
    for r in records:
        if r.fields and not r.custom_reader:
            out.append(slot_function(r))
    out.append("} // namespace\n\n")
    for r in records:
        out.append(record_source(model, r))
    out.append("} // namespace kestrum::api\n")
    return "".join(out)


def enums_source(stem, enums):
    out = [HEADER_BANNER.format(source=stem)]
    for e in enums:
        out.append(f'#include "kestrum_api/models/{e.file}.h"\n')
    out.append("\n#include <nlohmann/json.hpp>\n\nnamespace kestrum::api {\n\n")
    for e in enums:
        fn = lower_first(e.cpp)
        out.append(f"Json {fn}ListToJson(const std::vector<{e.cpp}> &members)\n{{\n"
                   f"    return enumListToJson(members);\n}}\n\n")
    out.append("} // namespace kestrum::api\n")
    return "".join(out)


def plan(model, out_dir):
    """[(path, content-producer)] of every output."""
    models_dir = os.path.join(out_dir, "kestrum_api", "models")
    files = []
    seen = {}
    for e in model.enums.values():
        files.append((os.path.join(models_dir, e.file + ".h"), lambda e=e: enum_header(e)))
        seen.setdefault(e.file, []).append(e.name)
    for r in model.records.values():
        files.append((os.path.join(models_dir, r.file + ".h"),
                      lambda r=r: record_header(model, r)))
        seen.setdefault(r.file, []).append(r.name)
    clashes = {k: v for k, v in seen.items() if len(v) > 1}
    if clashes:
        raise SchemaError(f"names map to one file name: {clashes}")
    for stem, _, records, enum_entries in model.sources:
        enums = [e for e in model.enums.values() if e.source == stem]
        if enums:
            files.append((os.path.join(models_dir, f"{stem}_enums.cpp"),
                          lambda stem=stem, enums=enums: enums_source(stem, enums)))
        for part in range(0, len(records), RECORDS_PER_SOURCE):
            chunk = records[part:part + RECORDS_PER_SOURCE]
            suffix = "" if part == 0 else f"_{part // RECORDS_PER_SOURCE + 1}"
            name = f"{stem}_records{suffix}.cpp"
            files.append((os.path.join(models_dir, name),
                          lambda stem=stem, chunk=chunk: source_file(model, stem, chunk)))
    return files


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--stamp")
    parser.add_argument("schemas", nargs="+")
    args = parser.parse_args(argv)
    model = Model()
    try:
        for path in sorted(args.schemas):
            model.load(path)
        model.resolve()
        files = plan(model, args.out_dir)
    except SchemaError as e:
        print(f"generate_records.py: {e}", file=sys.stderr)
        return 1
    if args.list:
        print(";".join(path for path, _ in files))
        return 0
    written = []
    for path, produce in files:
        write_if_changed(path, produce(), written)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as fh:
            fh.write("\n".join(written) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
