#pragma once

#include <QWidget>

namespace annotation_editor {

class ImageBrightnessAndContrastControls;

// The colour controls as a modal bottom sheet over the window: a transparent barrier (the
// image stays fully visible while it is adjusted) that closes the sheet on a press, and a card
// along the bottom with rounded top corners in the theme's background and border colours,
// as tall as the controls need. The sheet uses the adjustments provided at the context and
// leaves them open when it closes.
class ImageColorControlsSheet final : public QWidget
{
    Q_OBJECT

public:
    // Opens the sheet over the context's window; null when nothing provides adjustments.
    static ImageColorControlsSheet *showAsBottomSheet(QWidget &context);

    [[nodiscard]] ImageBrightnessAndContrastControls *controls() const { return m_controls; }
    [[nodiscard]] QWidget *card() const { return m_card; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ImageColorControlsSheet(ImageBrightnessAndContrastControls *controls, QWidget &window);
    void layoutCard();

    QWidget *m_card;
    ImageBrightnessAndContrastControls *m_controls;
};

} // namespace annotation_editor
