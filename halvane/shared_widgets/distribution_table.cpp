#include "halvane/shared_widgets/distribution_table.h"

#include "halvane/i18n/texts_for.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

namespace {

// A filled circle in one colour.
class DistributionMarker final : public QWidget
{
public:
    DistributionMarker(QColor color, QWidget *parent) : QWidget(parent), m_color(color)
    {
        const int side = static_cast<int>(std::ceil(DistributionTable::kMarkerSize));
        setFixedSize(side, side);
    }
    [[nodiscard]] QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        const double size = DistributionTable::kMarkerSize;
        painter.drawEllipse(QRectF((width() - size) / 2, (height() - size) / 2, size, size));
    }

private:
    QColor m_color;
};

QLabel *distributionLabel(const QString &text, const kestrum::ui_kit::TextStyle &style,
                          const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

double DistributionTable::total(const std::vector<DistributionInputItem> &items)
{
    double sum = 0.0;
    for (const auto &item : items)
        sum += item.count;
    return sum;
}

QString DistributionTable::realNumberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value)) + QStringLiteral(".0");
    return QString::number(value, 'g', 17);
}

QString DistributionTable::shareText(int count, double total)
{
    if (total == 0.0)
        return QStringLiteral("--");
    return QStringLiteral("(") + QString::number(count / total * 100.0, 'f', 2) +
           QStringLiteral("%)");
}

DistributionTable::DistributionTable(QString title, std::vector<DistributionInputItem> items,
                                     std::function<QColor(const DistributionInputItem &)> colorOf,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-common-distribution-table"));
    const auto cellStyle = UIKitTheme::ksTableCellText();
    const QColor text = UIKitColor::getTextColor(this);
    const QColor secondary = UIKitColor::getTextColorL600D400(this);
    const double sum = total(items);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *titleRow = new QHBoxLayout();
    auto bold = cellStyle.withWeight(700);
    titleRow->addWidget(distributionLabel(title, bold, text, this));
    titleRow->addStretch(1);
    auto *outOf = distributionLabel(textsFor(this).distributionTable_outOf(realNumberText(sum)),
                                    bold, secondary, this);
    outOf->setObjectName(QStringLiteral("hv-common-distribution-total"));
    titleRow->addWidget(outOf);
    column->addLayout(titleRow);

    auto *grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(3, kCountColumnWidth);
    grid->setColumnMinimumWidth(4, kShareColumnWidth);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A row equal to the last item carries no line, wherever it stands.
        const bool separator = !(items[i] == items.back());
        addRow(grid, static_cast<int>(i), items[i], separator, sum, colorOf);
    }
    column->addLayout(grid);
    column->addStretch(1);
}

void DistributionTable::addRow(QGridLayout *grid, int row, const DistributionInputItem &item,
                               bool separator, double sum,
                               const std::function<QColor(const DistributionInputItem &)> &colorOf)
{
    const auto style = UIKitTheme::ksTableCellText();
    const QColor text = UIKitColor::getTextColor(this);
    const QColor secondary = UIKitColor::getTextColorL600D400(this);
    const QString key = QStringLiteral("hv-common-distribution-row-%1").arg(row);
    const int line = row * 2;
    auto *marker = new DistributionMarker(colorOf ? colorOf(item) : text, this);
    marker->setObjectName(key + QStringLiteral("-marker"));
    grid->addWidget(marker, line, 0);
    grid->addWidget(distributionLabel(item.label, style, text, this), line, 1);
    auto *count = distributionLabel(QString::number(item.count), style, text, this);
    count->setObjectName(key + QStringLiteral("-count"));
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setFixedWidth(kCountColumnWidth);
    grid->addWidget(count, line, 3);
    auto *share = distributionLabel(shareText(item.count, sum), style, secondary, this);
    share->setObjectName(key + QStringLiteral("-share"));
    share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    share->setFixedWidth(kShareColumnWidth);
    grid->addWidget(share, line, 4);
    grid->setRowMinimumHeight(line, 32);
    if (separator) {
        auto *rule = new QFrame(this);
        rule->setObjectName(key + QStringLiteral("-separator"));
        rule->setFixedHeight(1);
        rule->setAutoFillBackground(true);
        QPalette palette = rule->palette();
        palette.setColor(QPalette::Window, UIKitColor::getWebBorderColor(this));
        rule->setPalette(palette);
        grid->addWidget(rule, line + 1, 0, 1, 5);
    }
}

} // namespace halvane
