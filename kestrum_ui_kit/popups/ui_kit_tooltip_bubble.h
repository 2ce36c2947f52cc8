#pragma once

#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include <QTextDocument>
#include <QWidget>

namespace kestrum::ui_kit {

// The box of a shown tooltip: a rounded rectangle with the message.
class UIKitTooltipBubble final : public QWidget
{
    Q_OBJECT

public:
    UIKitTooltipBubble(const QWidget *context, const UIKitTooltipOptions &options,
                       QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    std::optional<QColor> m_border;
    TextStyle m_style;
    double m_padding;
    QString m_text;
    bool m_rich = false;
    QTextDocument m_document;
};

} // namespace kestrum::ui_kit
