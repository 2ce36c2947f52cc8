#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

// One snackbar: the variant's colour with radius 4, its white icon, the message and an
// optional white action label at the end.
class UIKitSnackbar final : public QWidget
{
    Q_OBJECT

public:
    UIKitSnackbar(const QString &message, KsFeedbackVariant variant,
                  std::optional<QString> actionLabel, QWidget *parent = nullptr);

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] KsFeedbackVariant variant() const { return m_variant; }
    [[nodiscard]] QRect actionRect() const;
    [[nodiscard]] int preferredHeight(int width) const;

    static QColor background(KsFeedbackVariant variant);

Q_SIGNALS:
    void actionPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_message;
    KsFeedbackVariant m_variant;
    std::optional<QString> m_actionLabel;
};

} // namespace kestrum::ui_kit
