#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

class UIKitPushButton;

// A pill-shaped outlined button of an entity page header ("Download"): width x 35, transparent,
// bordered in the web border colour, with 8 of space on its left. Without onTap it is disabled.
class UIWebHeaderActionButton final : public QWidget
{
    Q_OBJECT

public:
    UIWebHeaderActionButton(QString label, double width, std::function<void()> onTap,
                            QWidget *parent = nullptr);

    [[nodiscard]] UIKitPushButton *button() const { return m_button; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    QString m_label;
    double m_width;
    UIKitPushButton *m_button;
    bool m_applying = false;
};

} // namespace kestrum::ui_kit
