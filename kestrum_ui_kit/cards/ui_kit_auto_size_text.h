#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QWidget>

namespace kestrum::ui_kit {

// Text that shrinks to fit: at the current width it takes the largest font size from the
// style's own size down to minSize (in 1 px steps) at which it fits in maxLines lines; when even
// minSize does not fit, the last line ends in an ellipsis.
class UIKitAutoSizeText final : public QWidget
{
    Q_OBJECT

public:
    UIKitAutoSizeText(const QString &text, const TextStyle &style, const QColor &color,
                      int maxLines, int minSize = 12, QWidget *parent = nullptr,
                      Qt::Alignment alignment = Qt::AlignLeft);

    [[nodiscard]] QString text() const { return m_text; }
    // The font size and lines used at a width.
    [[nodiscard]] int fittedSize(int width) const;
    [[nodiscard]] QStringList linesAt(int width) const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QFont fontAt(int size) const;
    [[nodiscard]] double lineHeight(int size) const;
    // The lines at a width for an already fitted size (the fitting search is the costly part).
    [[nodiscard]] QStringList linesAt(int width, int size) const;

    QString m_text;
    TextStyle m_style;
    QColor m_color;
    int m_maxLines;
    int m_minSize;
    Qt::Alignment m_alignment;
};

} // namespace kestrum::ui_kit
