#include "halvane/datasets/sequences/page/sequence_metadata_card.h"

#include "halvane/i18n/texts_for.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace halvane::sequences {

namespace {

constexpr int kMetadataLabelWidth = 110;
constexpr qreal kMetadataCardOpacity = 0.75;
constexpr qreal kMetadataCardBorderWidth = 0.5;
constexpr qreal kMetadataCardRadius = 8;

struct CompactUnit
{
    double size;
    const char *suffix;
};
constexpr CompactUnit kCompactUnits[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};

} // namespace

QString compactCountText(qint64 count, const QLocale &locale)
{
    const double magnitude = std::abs(static_cast<double>(count));
    for (const CompactUnit &unit : kCompactUnits) {
        if (magnitude < unit.size)
            continue;
        double scaled = static_cast<double>(count) / unit.size;
        // Two significant digits below 100 of the unit, whole units above.
        const int decimals = std::abs(scaled) < 10 ? 1 : 0;
        const double factor = decimals ? 10.0 : 1.0;
        scaled = std::round(scaled * factor) / factor;
        QString text = locale.toString(scaled, 'f', decimals);
        if (decimals && text.endsWith(locale.decimalPoint() + QStringLiteral("0")))
            text.chop(1 + locale.decimalPoint().size());
        return text + QLatin1String(unit.suffix);
    }
    return locale.toString(count);
}

DatasetSequenceMetadataDetail::DatasetSequenceMetadataDetail(DatasetSequenceMetadata metadata,
                                                             QWidget *parent)
    : QWidget(parent), m_metadata(std::move(metadata))
{
    setObjectName(QStringLiteral("hv-sequence-metadata-card"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(0);
    const S s = textsFor(this);
    addRow(Row::uid, s.sequenceDetail_rightPanel_metadata_uid());
    addRow(Row::name, s.sequenceDetail_rightPanel_metadata_name());
    addRow(Row::frames, s.sequenceDetail_rightPanel_metadata_frameCount());
    addRow(Row::points, s.sequenceDetail_rightPanel_metadata_pointCount());
}

QString DatasetSequenceMetadataDetail::valueText(Row row) const
{
    switch (row) {
    case Row::uid:
        return m_metadata.uid.toString(QUuid::WithoutBraces);
    case Row::name:
        return m_metadata.name;
    case Row::frames:
        return QString::number(m_metadata.frameCount);
    case Row::points:
        break;
    }
    return compactCountText(m_metadata.pointCount);
}

QAbstractButton *DatasetSequenceMetadataDetail::valueButton(Row row) const
{
    return m_buttons[static_cast<int>(row)];
}

void DatasetSequenceMetadataDetail::addRow(Row row, const QString &label)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (row != Row::uid) {
        auto *divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        layout->addWidget(divider);
    }
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 4, 0, 4);
    auto *name = new QLabel(label, this);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    name->setFixedWidth(kMetadataLabelWidth);
    name->setFont(kestrum::ui_kit::UIKitTheme::ksBodySmall().font);
    auto *value = new QToolButton(this);
    value->setObjectName(
        QStringLiteral("hv-sequence-metadata-value-%1").arg(static_cast<int>(row)));
    value->setAutoRaise(true);
    value->setText(valueText(row));
    value->setToolTip(textsFor(this).sequenceDetail_copyToClipboard());
    value->setFont(kestrum::ui_kit::UIKitTheme::ksBodySmall().font);
    connect(value, &QToolButton::clicked, this, [this, row] {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(valueText(row));
    });
    m_buttons[static_cast<int>(row)] = value;
    line->addWidget(name);
    line->addWidget(value, 1, Qt::AlignLeft);
    layout->addLayout(line);
}

void DatasetSequenceMetadataDetail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = kestrum::ui_kit::UIKitColor::getAppCanvasColor(this);
    fill.setAlphaF(kMetadataCardOpacity);
    QPainterPath shape;
    const QRectF box =
        QRectF(rect()).adjusted(kMetadataCardBorderWidth, kMetadataCardBorderWidth,
                                -kMetadataCardBorderWidth, -kMetadataCardBorderWidth);
    shape.addRoundedRect(box, kMetadataCardRadius, kMetadataCardRadius);
    painter.fillPath(shape, fill);
    painter.setPen(
        QPen(kestrum::ui_kit::UIKitColor::getBorderColor(this), kMetadataCardBorderWidth));
    painter.drawPath(shape);
}

} // namespace halvane::sequences
