#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace kestrum::ui_kit {

// The older dialog surface: frosted glass (blur sigma 10) over everything behind it and, centred
// on it, a flat rounded (radius 4) surface in the background colour holding the content with 24
// of padding on the left, right and bottom and 20 on top. The surface takes the content's
// preferred size (at least 280 wide), inside 40 of space left and right and 24 above and below.
// The widget fills the area it blurs: the whole window in a dialog route, or a page's view.
class MyDialog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kBlurSigma = 10;

    // Takes ownership of content.
    MyDialog(QWidget *content, QColor backgroundColor, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] QColor backgroundColor() const { return m_backgroundColor; }
    [[nodiscard]] QRect surfaceRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void layoutContent();

    QPointer<QWidget> m_content;
    QColor m_backgroundColor;
};

} // namespace kestrum::ui_kit
