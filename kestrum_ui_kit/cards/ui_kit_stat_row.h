#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QWidget>

namespace kestrum::ui_kit {

class UIKitAutoSizeText;

// A compact figure tile: a bordered box with the value and its label, and a notched icon on its
// top border. The value shrinks from 16 down to 8 px before it is cut.
class UIKitStatRow final : public QWidget
{
    Q_OBJECT

public:
    UIKitStatRow(const QString &value, const QString &label, UIKitIcon icon, QColor iconColor,
                 QWidget *parent = nullptr);

    // The 93 x 62 tile with a purple icon.
    [[nodiscard]] static UIKitStatRow *sized(UIKitIcon icon, const QString &label,
                                             const QString &value, QWidget *parent = nullptr);

    [[nodiscard]] UIKitAutoSizeText *valueText() const { return m_value; }
    [[nodiscard]] QColor labelColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UIKitIcon m_icon;
    QColor m_iconColor;
    UIKitAutoSizeText *m_value = nullptr;
};

} // namespace kestrum::ui_kit
