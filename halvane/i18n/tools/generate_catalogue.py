#!/usr/bin/env python3
"""Turns the message files (one JSON file per locale) into the catalogue `S`.

Usage: generate_catalogue.py <messages dir> <output dir> [<shared-text table>]

The English file defines every key: its kind, its typed arguments and its English text or
forms. Each other locale file lists the same keys; a key's value is null while the locale
has no translation (the English text is then shown), a text for fixed and parameterised
messages, or an object of forms (plural) or cases (select). The files are checked before
anything is written, so a broken file fails the build with a message naming the key.

Writes s.h (the class with one typed accessor per key), s.cpp (the accessors) and
message_tables.cpp (the key list and the built-in table of every locale), each only when its
text changed, then the stamp file "catalogue.stamp" every time. With the shared-text table
(common_s_keys.txt) it also writes common_s_hv.h and common_s_hv.cpp: the app's CommonSHv,
one member per table line, each key checked against the catalogue.
"""

import json
import keyword
import os
import re
import sys

LOCALES = ["en", "de", "es", "fr", "ht", "ja", "ko", "ru", "si", "sw", "zh"]
KINDS = ("fixed", "text", "plural", "select")
ARG_TYPES = {
    "int": "qint64",
    "string": "const QString &",
    "double": "double",
    "any": "const QVariant &",
}
PLURAL_FORMS = ("zero", "one", "two", "few", "many", "other")
IDENTIFIER = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
PLACEHOLDER = re.compile(r"\{([A-Za-z][A-Za-z0-9_]*)\}")
CPP_RESERVED = set(keyword.kwlist) | {
    "delete", "new", "default", "private", "public", "protected", "operator", "template",
    "typename", "class", "struct", "union", "this", "register", "signals", "slots", "emit",
    "S", "of", "maybeOf", "current", "load",
}


class CatalogueError(Exception):
    pass


def placeholders(text):
    return set(PLACEHOLDER.findall(text))


def load_json(path):
    try:
        with open(path, encoding="utf-8") as handle:
            return json.load(handle)
    except (OSError, ValueError) as error:
        raise CatalogueError(f"{path}: {error}")


def normalise_english(key, value):
    """Returns (kind, args, implicit, body) of one English entry."""
    if isinstance(value, str):
        return "fixed", [], [], value
    if not isinstance(value, dict):
        raise CatalogueError(f"en: {key}: an entry is a text or an object")
    kind = value.get("kind")
    if kind not in KINDS:
        raise CatalogueError(f"en: {key}: unknown kind {kind!r}")
    args = value.get("args", [])
    names = []
    for arg in args:
        if not isinstance(arg, dict) or not IDENTIFIER.match(str(arg.get("name", ""))):
            raise CatalogueError(f"en: {key}: bad argument {arg!r}")
        if arg.get("type") not in ARG_TYPES:
            raise CatalogueError(f"en: {key}: argument {arg['name']} has unknown type {arg.get('type')!r}")
        if arg["name"] in names:
            raise CatalogueError(f"en: {key}: argument {arg['name']} given twice")
        names.append(arg["name"])
    implicit = value.get("implicit", [])
    if kind == "fixed":
        if args:
            raise CatalogueError(f"en: {key}: a fixed text takes no arguments")
        body = value.get("text")
    elif kind == "text":
        body = value.get("text")
    elif kind == "plural":
        if not args or args[0]["type"] != "int":
            raise CatalogueError(f"en: {key}: a plural message takes an integer count first")
        body = value.get("forms")
    else:
        if len(args) != 1 or args[0]["type"] != "string":
            raise CatalogueError(f"en: {key}: a select message takes one text choice")
        body = value.get("cases")
    return kind, args, implicit, body


def check_body(locale, key, kind, names, body):
    """Checks a text or a form map against the key's arguments."""
    allowed = set(names)
    if kind in ("fixed", "text"):
        if not isinstance(body, str):
            raise CatalogueError(f"{locale}: {key}: the text is missing")
        return
    if not isinstance(body, dict) or not body:
        raise CatalogueError(f"{locale}: {key}: the forms are missing")
    if "other" not in body:
        raise CatalogueError(f"{locale}: {key}: the 'other' case must be specified")
    for name, text in body.items():
        if kind == "plural" and name not in PLURAL_FORMS:
            raise CatalogueError(f"{locale}: {key}: unknown plural form {name!r}")
        if not isinstance(text, str):
            raise CatalogueError(f"{locale}: {key}: form {name!r} is not a text")
        unknown = placeholders(text) - allowed
        if unknown:
            raise CatalogueError(f"{locale}: {key}: form {name!r} names unknown arguments {sorted(unknown)}")


def read_catalogue(messages_dir):
    english = load_json(os.path.join(messages_dir, "en.json"))
    if not isinstance(english, dict):
        raise CatalogueError("en: the file holds an object of keys")
    keys = []
    for key, value in english.items():
        if not IDENTIFIER.match(key) or key in CPP_RESERVED:
            raise CatalogueError(f"en: {key!r} cannot name an accessor")
        kind, args, implicit, body = normalise_english(key, value)
        names = [arg["name"] for arg in args] + list(implicit)
        check_body("en", key, kind, names, body)
        if kind in ("fixed", "text") and placeholders(body) - set(names):
            raise CatalogueError(f"en: {key}: the text names unknown arguments")
        if kind == "text" and not names:
            raise CatalogueError(f"en: {key}: a parameterised text needs arguments")
        keys.append({"key": key, "kind": kind, "args": args, "implicit": implicit, "names": names, "en": body})

    tables = {"en": {entry["key"]: entry["en"] for entry in keys}}
    for locale in LOCALES[1:]:
        data = load_json(os.path.join(messages_dir, f"{locale}.json"))
        if not isinstance(data, dict):
            raise CatalogueError(f"{locale}: the file holds an object of keys")
        missing = [entry["key"] for entry in keys if entry["key"] not in data]
        extra = [key for key in data if key not in tables["en"]]
        if missing or extra:
            raise CatalogueError(f"{locale}: keys differ from English: missing {missing[:5]}, unknown {extra[:5]}")
        table = {}
        for entry in keys:
            value = data[entry["key"]]
            if value is None:
                continue
            check_body(locale, entry["key"], entry["kind"], entry["names"], value)
            if entry["kind"] in ("fixed", "text") and placeholders(value) != placeholders(entry["en"]):
                raise CatalogueError(f"{locale}: {entry['key']}: placeholders differ from English")
            table[entry["key"]] = value
        tables[locale] = table
    return keys, tables


def c_string(text):
    """A C string literal of the text's UTF-8 bytes (octal escapes cannot run on)."""
    out = ['"']
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char == '"':
            out.append('\\"')
        elif char == "\\":
            out.append("\\\\")
        elif 32 <= byte < 127 and char != "?":
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def accessor_params(entry):
    return ", ".join(f"{ARG_TYPES[arg['type']]}{arg['name']}" if ARG_TYPES[arg["type"]].endswith("&")
                     else f"{ARG_TYPES[arg['type']]} {arg['name']}" for arg in entry["args"])


def text_form(arg):
    name, kind = arg["name"], arg["type"]
    if kind == "int":
        return f"QString::number({name})"
    if kind == "double":
        return f"::halvane::i18n::doubleTextForm({name})"
    if kind == "any":
        return f"::halvane::i18n::anyTextForm({name})"
    return name


HEADER = """// Generated from halvane/i18n/messages by halvane/i18n/tools/generate_catalogue.py.
#pragma once

#include <QMetaEnum>
#include <QString>
#include <QVariant>

#include <optional>
#include <type_traits>

class QObject;

namespace kestrum::common {
struct Locale;
}

namespace halvane {

// The message catalogue: one accessor per message key, returning the text of the current
// locale (the English text where the locale's table has none). All instances behave alike.
class S
{
public:
    // The catalogue of the nearest localization scope above context; throws
    // std::logic_error when no scope above it holds one.
    [[nodiscard]] static S of(const QObject *context);
    [[nodiscard]] static std::optional<S> maybeOf(const QObject *context);
    // The catalogue of the last load, for code without a place in the UI tree; throws
    // std::logic_error before the first load.
    [[nodiscard]] static S current();
    // Registers the locale's table, makes its name the default locale name and returns a
    // new catalogue; completes within the call.
    static S load(const kestrum::common::Locale &locale);

    // The text form of a select choice that is an enumeration value: its key name.
    template<typename E>
        requires std::is_enum_v<E>
    [[nodiscard]] static QString choiceText(E value)
    {
        const char *name = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
        return name ? QString::fromLatin1(name) : QString::number(static_cast<qint64>(value));
    }

"""


def write_header(keys, path):
    lines = [HEADER]
    for entry in keys:
        params = accessor_params(entry)
        lines.append(f"    [[nodiscard]] QString {entry['key']}({params}) const;\n")
        if entry["kind"] == "select":
            arg = entry["args"][0]["name"]
            lines.append(
                "    template<typename E>\n        requires std::is_enum_v<E>\n"
                f"    [[nodiscard]] QString {entry['key']}(E {arg}) const\n"
                f"    {{\n        return {entry['key']}(choiceText({arg}));\n    }}\n")
    lines.append("};\n\n} // namespace halvane\n")
    write_if_changed(path, "".join(lines))


def write_accessors(keys, path):
    lines = ['// Generated from halvane/i18n/messages by halvane/i18n/tools/generate_catalogue.py.\n',
             '#include "halvane/i18n/s.h"\n\n#include "halvane/i18n/message_lookup.h"\n\n',
             "namespace halvane {\n\nusing namespace ::halvane::i18n;\n\n"]
    for index, entry in enumerate(keys):
        params = accessor_params(entry)
        lines.append(f"QString S::{entry['key']}({params}) const\n{{\n")
        if entry["kind"] == "fixed":
            lines.append(f"    return lookupFixed({index});\n}}\n\n")
            continue
        forms = [text_form(arg) for arg in entry["args"]]
        forms += [f"::halvane::i18n::implicitArgument(QStringLiteral(\"{name}\"))" for name in entry["implicit"]]
        lines.append(f"    const QString args[] = {{{', '.join(forms)}}};\n")
        if entry["kind"] == "text":
            lines.append(f"    return lookupText({index}, args);\n}}\n\n")
        elif entry["kind"] == "plural":
            lines.append(f"    return lookupPlural({index}, {entry['args'][0]['name']}, args);\n}}\n\n")
        else:
            lines.append(f"    return lookupSelect({index}, args);\n}}\n\n")
    lines.append("} // namespace halvane\n")
    write_if_changed(path, "".join(lines))


KIND_NAMES = {"fixed": "Fixed", "text": "Text", "plural": "Plural", "select": "Select"}


def write_tables(keys, tables, path):
    out = ['// Generated from halvane/i18n/messages by halvane/i18n/tools/generate_catalogue.py.\n',
           '#include "halvane/i18n/message_table_data.h"\n\n',
           "namespace halvane::i18n {\n\nnamespace {\n\n"]
    for index, entry in enumerate(keys):
        if entry["names"]:
            names = ", ".join(c_string(name) for name in entry["names"])
            out.append(f"constexpr const char *kArgs{index}[] = {{{names}}};\n")
    out.append("\nconstexpr MessageKeyInfo kKeys[] = {\n")
    for index, entry in enumerate(keys):
        args = f"kArgs{index}" if entry["names"] else "nullptr"
        out.append(f"    {{{c_string(entry['key'])}, MessageKind::{KIND_NAMES[entry['kind']]}, {args}, "
                   f"{len(entry['names'])}}},\n")
    out.append("};\n\n")
    for locale in LOCALES:
        table = tables[locale]
        for index, entry in enumerate(keys):
            value = table.get(entry["key"])
            if isinstance(value, dict):
                forms = ", ".join(f"{{{c_string(name)}, {c_string(text)}}}" for name, text in value.items())
                out.append(f"constexpr MessageForm kForms_{locale}_{index}[] = {{{forms}}};\n")
        out.append(f"\nconstexpr MessageEntry kEntries_{locale}[] = {{\n")
        for index, entry in enumerate(keys):
            value = table.get(entry["key"])
            if value is None:
                out.append("    {nullptr, nullptr, 0},\n")
            elif isinstance(value, str):
                out.append(f"    {{{c_string(value)}, nullptr, 0}},\n")
            else:
                out.append(f"    {{nullptr, kForms_{locale}_{index}, {len(value)}}},\n")
        out.append("};\n\n")
    out.append("constexpr LocaleTableData kLocales[] = {\n")
    for locale in LOCALES:
        out.append(f"    {{{c_string(locale)}, kEntries_{locale}}},\n")
    out.append("};\n\n} // namespace\n\n")
    out.append(f"int messageKeyCount()\n{{\n    return {len(keys)};\n}}\n\n")
    out.append("const MessageKeyInfo &messageKeyInfo(int id)\n{\n    return kKeys[id];\n}\n\n")
    out.append("std::span<const LocaleTableData> localeTableData()\n{\n    return kLocales;\n}\n\n")
    out.append("} // namespace halvane::i18n\n")
    write_if_changed(path, "".join(out))


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


COMMON_S_LINE = re.compile(r"^([A-Za-z][A-Za-z0-9_]*)(?:\((.*)\))?\s*=\s*(.+)$")
COMMON_S_CALL = re.compile(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(")
# Hand-written helpers a table expression may call (halvane/i18n/common_s_formatting.h).
COMMON_S_HELPERS = {"formatTimeWorked"}


def read_common_s_table(path, keys):
    """Returns [(member, params, body)] of the shared-text table, checked against the keys."""
    by_key = {entry["key"]: entry for entry in keys}
    members = []
    try:
        with open(path, encoding="utf-8") as handle:
            lines = handle.read().splitlines()
    except OSError as error:
        raise CatalogueError(f"{path}: {error}")
    for number, line in enumerate(lines, 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        match = COMMON_S_LINE.match(line)
        if not match:
            raise CatalogueError(f"{path}:{number}: expected 'member = key' or 'member(args) = expression'")
        member, params, expression = match.group(1), (match.group(2) or "").strip(), match.group(3).strip()
        if IDENTIFIER.match(expression):
            entry = by_key.get(expression)
            if entry is None:
                raise CatalogueError(f"{path}:{number}: {member}: no catalogue key {expression!r}")
            if entry["args"]:
                raise CatalogueError(f"{path}:{number}: {member}: {expression} takes arguments")
            members.append((member, params, f"return S::of(context).{expression}();"))
            continue

        def call(found):
            name = found.group(1)
            if name in by_key:
                return f"s.{name}("
            if name in COMMON_S_HELPERS:
                return found.group(0)
            raise CatalogueError(f"{path}:{number}: {member}: no catalogue key or helper {name!r}")

        body = COMMON_S_CALL.sub(call, expression)
        members.append((member, params, f"const S s = S::of(context);\n    return {body};"))
    return members


def write_common_s(members, output_dir):
    def params_of(params):
        return "const QObject *context" + (f", {params}" if params else "")

    generated = "// Generated from halvane/i18n/common_s_keys.txt by halvane/i18n/tools/generate_catalogue.py.\n"
    header = [generated, '#pragma once\n\n#include "kestrum_common/localizations/common_s.h"\n\n',
              "namespace halvane::i18n {\n\n",
              "// The app's answer to the shared package's text requests: each member returns the text of\n",
              "// its catalogue key in the current locale, read from S afresh on every call.\n",
              "class CommonSHv final : public kestrum::common::CommonS\n{\npublic:\n"]
    source = [generated, '#include "halvane/i18n/common_s_hv.h"\n\n',
              '#include "halvane/i18n/common_s_formatting.h"\n#include "halvane/i18n/s.h"\n\n',
              "namespace halvane::i18n {\n\n"]
    for member, params, body in members:
        header.append(f"    [[nodiscard]] QString {member}({params_of(params)}) const override;\n")
        source.append(f"QString CommonSHv::{member}({params_of(params)}) const\n{{\n    {body}\n}}\n\n")
    header.append("};\n\n} // namespace halvane::i18n\n")
    source.append("} // namespace halvane::i18n\n")
    write_if_changed(os.path.join(output_dir, "common_s_hv.h"), "".join(header))
    write_if_changed(os.path.join(output_dir, "common_s_hv.cpp"), "".join(source))


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    messages_dir, output_dir = argv[1], argv[2]
    try:
        keys, tables = read_catalogue(messages_dir)
        common_s = read_common_s_table(argv[3], keys) if len(argv) == 4 else None
    except CatalogueError as error:
        print(f"message catalogue: {error}", file=sys.stderr)
        return 1
    write_header(keys, os.path.join(output_dir, "s.h"))
    write_accessors(keys, os.path.join(output_dir, "s.cpp"))
    write_tables(keys, tables, os.path.join(output_dir, "message_tables.cpp"))
    if common_s is not None:
        write_common_s(common_s, output_dir)
    with open(os.path.join(output_dir, "catalogue.stamp"), "w", encoding="utf-8") as handle:
        handle.write(f"{len(keys)} keys\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
