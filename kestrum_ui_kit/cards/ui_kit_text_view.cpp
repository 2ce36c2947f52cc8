#include "kestrum_ui_kit/cards/ui_kit_text_view.h"

#include <QLabel>

namespace kestrum::ui_kit {

QLabel *makeTextLabel(const QString &text, const TextStyle &style, const QColor &color,
                      QWidget *parent, int maxLines, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font);
    label->setWordWrap(maxLines != 1);
    label->setAlignment(alignment);
    setLabelColor(label, color);
    if (maxLines > 1) {
        const int line = static_cast<int>(std::ceil(style.lineSpacing()));
        label->setMaximumHeight(line * maxLines + 2);
    }
    return label;
}

void setLabelColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace kestrum::ui_kit
