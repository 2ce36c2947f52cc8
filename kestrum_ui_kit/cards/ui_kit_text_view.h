#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace kestrum::ui_kit {

// A plain text label in a kit style and colour. maxLines 1 keeps it on one line; more lets it
// wrap at word boundaries.
QLabel *makeTextLabel(const QString &text, const TextStyle &style, const QColor &color,
                      QWidget *parent = nullptr, int maxLines = 1,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Sets the label's text colour (its foreground role).
void setLabelColor(QLabel *label, const QColor &color);

} // namespace kestrum::ui_kit
