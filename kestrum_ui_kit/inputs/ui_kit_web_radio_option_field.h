#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

// One option of a radio group: a circular indicator, an icon with a title, and a description.
// A tap anywhere on the row calls onTap, also when the option is already selected.
class UIKitWebRadioOptionField final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebRadioOptionField(std::function<void()> onTap, bool selected, UIKitIcon icon,
                             QString title, QString description, QColor activeColor,
                             QWidget *parent = nullptr);

    [[nodiscard]] QColor indicatorFill() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_selected;
    UIKitIcon m_icon;
    QString m_title;
    QString m_description;
    QColor m_activeColor;
};

} // namespace kestrum::ui_kit
