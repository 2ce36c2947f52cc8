#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

namespace halvane {

// One category of an issue distribution: its label and how many issues fall in it.
struct DistributionInputItem
{
    QString label;
    int count = 0;
    bool operator==(const DistributionInputItem &) const = default;
};

// The table beside a distribution pie chart: the title and "out of" the total, then one row
// per item with its colour marker, label, count and share of the total.
class DistributionTable final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCountColumnWidth = 50;
    static constexpr int kShareColumnWidth = 80;
    static constexpr double kMarkerSize = 11.2;

    DistributionTable(QString title, std::vector<DistributionInputItem> items,
                      std::function<QColor(const DistributionInputItem &)> colorOf,
                      QWidget *parent = nullptr);

    // The sum of the counts.
    [[nodiscard]] static double total(const std::vector<DistributionInputItem> &items);
    // A real number in its default text form: a whole value keeps ".0" ("12.0").
    [[nodiscard]] static QString realNumberText(double value);
    // "(33.33%)": the count's share of the total with two decimals; "--" when the total is 0.
    [[nodiscard]] static QString shareText(int count, double total);

private:
    void addRow(QGridLayout *grid, int row, const DistributionInputItem &item, bool separator,
                double total, const std::function<QColor(const DistributionInputItem &)> &colorOf);
};

} // namespace halvane
