#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace halvane::frame {

// A window made for a multi-window layout: its content frame and the sensor id that names it.
struct NewWindowFrame
{
    QString sensorId;
    QWidget *frame = nullptr;
};

// A window the layout receives: the element id, the minimised flag, its share of the parent
// container in permille, and the content (handed over to the layout).
struct AddedWindowDefinition
{
    QString id;
    bool minimized = false;
    int sizeRatePermille = 200;
    QWidget *content = nullptr;
};

// The one thing the add-window menu needs of a multi-window layout controller: taking a new
// window. A layout controller offers it by implementing this interface.
class AddWindowTarget
{
public:
    virtual ~AddWindowTarget() = default;
    virtual void addWindow(AddedWindowDefinition window) = 0;
};

// One choice of the add-window menu: its label and icon, and the builder of a new window.
struct AddWindowChoice
{
    QString label;
    kestrum::ui_kit::UIKitIcon icon;
    std::function<NewWindowFrame()> builder;
};

} // namespace halvane::frame
