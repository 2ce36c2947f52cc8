#pragma once

#include <QList>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

// A grid of cards for scrolling pages: as many columns as fit with a largest tile width of
// itemWidth - 4, spacing (4 when none) in both directions, and tiles whose height is their
// width divided by childAspectRatio.
class UIKitWebGridView final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebGridView(QList<QWidget *> children, double itemWidth, std::optional<double> spacing,
                     double childAspectRatio, QWidget *parent = nullptr);

    // Columns for a width: ceil((width + spacing) / (itemWidth - 4 + spacing)), at least 1.
    [[nodiscard]] int columnsFor(int width) const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] double tileWidth(int width) const;

    QList<QWidget *> m_children;
    double m_maxExtent;
    double m_spacing;
    double m_aspect;
};

} // namespace kestrum::ui_kit
