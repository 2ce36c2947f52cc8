#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace kestrum::ui_kit {

struct MultiValuesBarEntry
{
    QString key;
    std::optional<int> amount;
    QColor color;
};

// A thin pill split into rounded segments whose lengths follow the amounts (flex
// round(amount x 1000 / total)), with a gap between segments; keys of amount 0 or none are left
// out. Takes the width its parent gives; nothing is drawn when every amount is 0 or none.
class MultiValuesBar final : public QWidget
{
    Q_OBJECT

public:
    MultiValuesBar(std::vector<MultiValuesBarEntry> values, double height = 4, double spacing = 5,
                   QWidget *parent = nullptr);

    // Key and flex of each segment, in order.
    [[nodiscard]] std::vector<std::pair<QString, int>> flexes() const;
    [[nodiscard]] std::vector<QRectF> segments() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<MultiValuesBarEntry> m_values;
    double m_height;
    double m_spacing;
};

} // namespace kestrum::ui_kit
