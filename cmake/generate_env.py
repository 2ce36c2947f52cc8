#!/usr/bin/env python3
"""Writes the deployment values as pairs of UTF-16 code-unit lists whose XOR is the text."""
import hashlib
import json
import sys


def key_units(name, count):
    units = []
    block = 0
    while len(units) < count:
        digest = hashlib.sha256(f"halvane-env:{name}:{block}".encode()).digest()
        units.extend(int.from_bytes(digest[i:i + 2], "little") for i in range(0, len(digest), 2))
        block += 1
    return units[:count]


def main():
    values = json.load(open(sys.argv[1], encoding="utf-8"))
    out = [
        "// Generated from the deployment values. Do not edit.",
        '#include "kestrum_core/settings/env.h"',
        "",
        "namespace kestrum::core::detail {",
        "namespace {",
    ]
    cases = []
    for name, text in values.items():
        units = list(text.encode("utf-16-le"))
        code_units = [units[i] | (units[i + 1] << 8) for i in range(0, len(units), 2)]
        keys = key_units(name, len(code_units))
        masked = [c ^ k for c, k in zip(code_units, keys)]
        size = max(1, len(code_units))
        out.append(f"constexpr char16_t k_{name}_a[{size}] = {{{', '.join(map(str, masked)) or '0'}}};")
        out.append(f"constexpr char16_t k_{name}_b[{size}] = {{{', '.join(map(str, keys)) or '0'}}};")
        cases.append((name, len(code_units)))
    out.append("} // namespace")
    out.append("")
    out.append("EnvEntry envEntry(EnvName name)")
    out.append("{")
    out.append("    switch (name) {")
    for name, length in cases:
        out.append(f"    case EnvName::{name}:")
        out.append(f"        return {{k_{name}_a, k_{name}_b, {length}}};")
    out.append("    }")
    out.append("    return {nullptr, nullptr, 0};")
    out.append("}")
    out.append("")
    out.append("} // namespace kestrum::core::detail")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
