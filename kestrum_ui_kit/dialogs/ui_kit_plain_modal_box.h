#pragma once

#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

// The simpler modal frame of a few large popups (lesson summary, help article): a box of the
// given width (and height, or the content's), 16 padding inside, on the first background
// colour, corner radius 4, optionally with a 1 px border in the web border colour; centred in
// its parent with 16 of space around.
class UIKitPlainModalBox final : public QWidget
{
    Q_OBJECT

public:
    UIKitPlainModalBox(QWidget *child, double width, std::optional<double> height = std::nullopt,
                       bool bordered = true, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] QRect boxRect() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QSize boxSize() const;

    QWidget *m_child;
    double m_width;
    std::optional<double> m_height;
    bool m_bordered;
};

} // namespace kestrum::ui_kit
