#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

struct UIKitBorderBannerOptions
{
    std::optional<QColor> color; // none: #FFFF5C00
    double borderWidth = 16;
    // None or empty: no border and no label (the child is shown as it is).
    std::optional<QString> label;
};

// A frame around the page that marks who is signed in: a thick coloured border along the bottom
// edge with the label, upper-cased, repeated across it.
class UIKitBorderBanner final : public QWidget
{
    Q_OBJECT

public:
    UIKitBorderBanner(QWidget *child, UIKitBorderBannerOptions options, QWidget *parent = nullptr);

    void setOptions(UIKitBorderBannerOptions options);
    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] bool showsBorder() const;
    [[nodiscard]] QColor borderColor() const;
    // How many copies of the label fit a window width: width / (25 x label length), rounded
    // towards zero, at least 1; 0 for an empty label (nothing is drawn then).
    [[nodiscard]] static int copyCount(double windowWidth, const QString &label);
    [[nodiscard]] int copyCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChild();

    QWidget *m_child;
    UIKitBorderBannerOptions m_options;
};

} // namespace kestrum::ui_kit
