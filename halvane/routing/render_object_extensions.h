#pragma once

#include <QObject>
#include <QWidget>

#include <vector>

namespace halvane {

// The widget itself when it is a `T`, then every ancestor widget that is a `T`, nearest first.
// The walk follows the parent chain for as long as the parent is a widget (a window's
// non-widget owner ends it).
template <typename T = QWidget>
[[nodiscard]] std::vector<T *> checkSelfAndFindAllAncestorRenderObjectsOfType(QWidget *widget)
{
    std::vector<T *> found;
    for (QObject *object = widget; object && object->isWidgetType(); object = object->parent()) {
        if (auto *typed = qobject_cast<T *>(object))
            found.push_back(typed);
    }
    return found;
}

} // namespace halvane
