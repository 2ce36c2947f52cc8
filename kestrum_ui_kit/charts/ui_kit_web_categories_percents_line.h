#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::ui_kit {

class UIKitTooltip;

struct UIKitWebCategoriesPercentsLineItem
{
    QString label;
    QColor color;
    double fraction = 0;
    std::optional<double> value;
};

struct UIKitWebCategoriesPercentsLineOptions
{
    double width = 300;
    double height = 10;
    std::vector<UIKitWebCategoriesPercentsLineItem> items;
    bool showLegend = false;
    std::function<QString(const UIKitWebCategoriesPercentsLineItem &)> tooltipBuilder;
};

// A stacked bar of category shares on a rounded card-coloured track (segments u x fraction wide,
// u = width - 3 x non-zero items, each followed by a 3 gap unless it is the last item), with a
// tooltip per segment and an optional two-column legend of dots, names and amounts.
class UIKitWebCategoriesPercentsLine final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebCategoriesPercentsLine(UIKitWebCategoriesPercentsLineOptions options,
                                            QWidget *parent = nullptr);

    // The segment of each item (empty for a zero fraction), in bar coordinates.
    [[nodiscard]] std::vector<QRectF> segments() const;
    [[nodiscard]] QString tooltipFor(const UIKitWebCategoriesPercentsLineItem &item) const;
    // "1,234,567" for a value, else the rounded percentage ("13%").
    [[nodiscard]] static QString amountText(const UIKitWebCategoriesPercentsLineItem &item);
    // Items of the legend's left and right columns.
    [[nodiscard]] std::pair<int, int> legendColumns() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    [[nodiscard]] double legendRowHeight() const;
    void hoverSegment(int index);

    UIKitWebCategoriesPercentsLineOptions m_options;
    QWidget *m_hoverTarget;
    UIKitTooltip *m_tooltip = nullptr;
    int m_hovered = -1;
};

} // namespace kestrum::ui_kit
