#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

struct HomeTaskCardOptions
{
    QString title;
    std::optional<QString> subtitle;
    UIKitIcon icon;
    QString tag;
    std::optional<QString> codeText;
    QList<QWidget *> chips; // taken over
    QString buttonText;
    std::function<void()> onTap;
    QWidget *contextMenu = nullptr;        // taken over
    std::optional<QColor> accentColor;     // none: purple
    std::optional<QColor> backgroundColor; // none: the card colour
    std::optional<QString> uid;
};

// The fixed 300 x 350 card that offers a task on the home and work screens: a 100 px header
// with the task's icon, kind and code labels on a per-task wave (or a flat accent tint without
// an identifier), the title and subtitle, chips and a full-width call-to-action button.
class UiHomeTaskCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UiHomeTaskCard(HomeTaskCardOptions options, QWidget *parent = nullptr);

    [[nodiscard]] bool showsWave() const;
    [[nodiscard]] QColor accent() const;
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] QWidget *button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HomeTaskCardOptions m_options;
    QWidget *m_header = nullptr;
    QWidget *m_button = nullptr;
};

} // namespace kestrum::ui_kit
