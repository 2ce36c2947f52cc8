#pragma once

#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

class KsToggle;

// A settings row: title and description on the left, the owner's control on the right, or a
// display-only switch at 80 % showing value when there is none.
class UIKitListItemWithChild final : public QWidget
{
    Q_OBJECT

public:
    UIKitListItemWithChild(const QString &title, const std::optional<QString> &description,
                           QWidget *child, bool value, QWidget *parent = nullptr);

    [[nodiscard]] KsToggle *fallbackSwitch() const { return m_switch; }

private:
    KsToggle *m_switch = nullptr;
};

} // namespace kestrum::ui_kit
