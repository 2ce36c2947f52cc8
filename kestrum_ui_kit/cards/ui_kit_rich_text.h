#pragma once

#include "kestrum_ui_kit/cards/ui_kit_text_span.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QList>
#include <QTextLayout>
#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {

// A paragraph of styled spans wrapped at word boundaries into at most maxLines lines; text
// beyond the last line is cut and the last line ends in an ellipsis.
class UIKitRichText final : public QWidget
{
    Q_OBJECT

public:
    UIKitRichText(std::vector<UIKitTextSpan> spans, const TextStyle &style, const QColor &color,
                  int maxLines, QWidget *parent = nullptr);

    [[nodiscard]] const std::vector<UIKitTextSpan> &spans() const { return m_spans; }
    // The text of each shown line at a width.
    [[nodiscard]] QStringList linesAt(int width) const;
    // The character format applied at a position of the full text (for checks and tools).
    [[nodiscard]] QTextCharFormat formatAt(int position) const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays out the first `length` characters (plus an ellipsis when cut) at a width.
    void layoutPrefix(QTextLayout &layout, int length, bool ellipsis, int width) const;
    // Lays out what is shown at a width: the whole text, or the longest prefix that fits in
    // maxLines lines with an ellipsis.
    void layoutShown(QTextLayout &layout, int width) const;
    [[nodiscard]] double lineHeight() const;

    std::vector<UIKitTextSpan> m_spans;
    QString m_text;
    QList<QTextLayout::FormatRange> m_formats;
    TextStyle m_style;
    QColor m_color;
    int m_maxLines;
};

} // namespace kestrum::ui_kit
