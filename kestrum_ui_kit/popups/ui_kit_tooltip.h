#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace kestrum::core {
class ClockTimer;
}

namespace kestrum::ui_kit {

class UIKitTimer;

struct UIKitTooltipOptions
{
    std::optional<QString> message;
    // Rich text (HTML subset of QTextDocument), used instead of message and its text style.
    std::optional<QString> richMessage;
    int waitDurationMs = 0;
    bool preferBelow = true;
    double verticalOffset = 24;
    std::optional<QColor> color;       // none: the primary text colour role
    std::optional<QColor> borderColor; // none: no border
    std::optional<double> padding;     // none: 4
    std::optional<QSize> maxSize;
    std::optional<TextStyle> textStyle; // none: ksLabelMedium in the card colour

    // What every toolbar button of the kit uses.
    [[nodiscard]] static UIKitTooltipOptions toolbar(const QString &message);
};

// The kit's tooltip on a target widget: shown in the window's overlay after the wait while
// the pointer rests on the target, placed verticalOffset from the target's centre (below when
// it fits and preferred), hidden at once when the pointer leaves or presses.
class UIKitTooltip final : public QObject
{
    Q_OBJECT

public:
    // Attaches a tooltip to the target (owned by it). With neither message nor rich message there
    // is no tooltip: returns nullptr.
    static UIKitTooltip *attach(QWidget *target, const UIKitTooltipOptions &options);
    ~UIKitTooltip() override;

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] QString message() const { return m_options.message.value_or(QString()); }
    [[nodiscard]] QWidget *bubble() const { return m_bubble; }
    void setMessage(const QString &message);
    // Where a bubble of the size goes in the host (window) for a target rectangle there.
    [[nodiscard]] static QPoint placement(const QRect &target, const QSize &bubble,
                                          const QSize &host, double verticalOffset,
                                          bool preferBelow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UIKitTooltip(QWidget *target, const UIKitTooltipOptions &options);
    void show();
    void hide();

    QWidget *m_target;
    UIKitTooltipOptions m_options;
    UIKitTimer *m_waitTimer = nullptr;
    QPointer<QWidget> m_bubble;
};

} // namespace kestrum::ui_kit
