#pragma once

#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

class KsToggle;

// A plain switch row on the card colour: title and subtitle on the left, a switch on the right
// that reports the negated value to onChanged.
class UIKitSwitchListTile final : public QWidget
{
    Q_OBJECT

public:
    UIKitSwitchListTile(QWidget *title, QWidget *subtitle, bool value,
                        std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] KsToggle *toggle() const { return m_toggle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KsToggle *m_toggle;
};

} // namespace kestrum::ui_kit
