#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

struct UIKitTabBarOptions
{
    QStringList tabs; // labels, shown upper-cased
    int selectedIndex = 0;
    std::function<void(int)> onTap;
    std::optional<QColor> labelColor;           // none: 0xFF141821
    std::optional<QColor> unselectedLabelColor; // none: the text colour at 25 %
};

// The segmented, pill-shaped tab bar of mobile-style pages: a rounded track with the selected
// tab on a white pill. The owner keeps the selection and rebuilds on onTap.
class UIKitTabBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPreferredHeight = 71;

    explicit UIKitTabBar(UIKitTabBarOptions options, QWidget *parent = nullptr);

    void setOptions(UIKitTabBarOptions options);
    [[nodiscard]] QRectF trackRect() const;
    [[nodiscard]] QRectF tabRect(int index) const;
    [[nodiscard]] QColor trackColor() const;
    [[nodiscard]] QColor labelColorAt(int index) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    UIKitTabBarOptions m_options;
};

} // namespace kestrum::ui_kit
