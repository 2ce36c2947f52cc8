#include "halvane/common/menus/left_nav_menu_id.h"

namespace halvane {

QString leftNavMenuIdName(LeftNavMenuId id)
{
    const QString text = kestrum::common::toString(id);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.mid(dot + 1);
}

} // namespace halvane
