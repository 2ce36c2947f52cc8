#include "kestrum_api/extensions/modifier_extension.h"

namespace kestrum::api {

Modifier copyWith(const Modifier &source, bool include)
{
    Modifier copy = source;
    copy.include = include;
    return copy;
}

} // namespace kestrum::api
