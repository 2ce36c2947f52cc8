#include "halvane/shared_widgets/result_counts.h"

#include "kestrum_ui_kit/charts/multi_values_bar.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitIcon;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr ResultStatus kResultStatusOrder[] = {ResultStatus::accepted, ResultStatus::overlooked,
                                               ResultStatus::reviewed, ResultStatus::pending,
                                               ResultStatus::rejected};

QString resultStatusKey(ResultStatus status)
{
    switch (status) {
    case ResultStatus::accepted:
        return QStringLiteral("accepted");
    case ResultStatus::overlooked:
        return QStringLiteral("overlooked");
    case ResultStatus::reviewed:
        return QStringLiteral("reviewed");
    case ResultStatus::pending:
        return QStringLiteral("pending");
    case ResultStatus::rejected:
        return QStringLiteral("rejected");
    }
    return {};
}

} // namespace

ResultCounts orderResultCountsAndAddMissing(const ResultCounts &counts)
{
    ResultCounts ordered;
    for (const ResultStatus status : kResultStatusOrder)
        ordered.emplace_back(status, 0);
    for (const auto &[status, count] : counts) {
        for (auto &entry : ordered) {
            if (entry.first == status)
                entry.second = count;
        }
    }
    return ordered;
}

QColor resultStatusColor(ResultStatus status, const QWidget *context)
{
    switch (status) {
    case ResultStatus::accepted:
        return UIKitColor::getSuccess1(context);
    case ResultStatus::overlooked:
        return UIKitColor::getBlue1(context);
    case ResultStatus::reviewed:
        return UIKitColor::getPrimary1(context);
    case ResultStatus::pending:
        return UIKitColor::getWarning1(context);
    case ResultStatus::rejected:
        return UIKitColor::getDanger1(context);
    }
    return {};
}

char32_t resultStatusGlyph(ResultStatus status)
{
    switch (status) {
    case ResultStatus::accepted:
        return 0xF058;
    case ResultStatus::overlooked:
        return 0xE10D;
    case ResultStatus::reviewed:
        return 0xE0FE;
    case ResultStatus::pending:
        return 0xF017;
    case ResultStatus::rejected:
        return 0xF057;
    }
    return 0;
}

ResultCountBarWithLegend::ResultCountBarWithLegend(const ResultCounts &counts, QWidget *parent)
    : QWidget(parent), m_counts(orderResultCountsAndAddMissing(counts))
{
    setObjectName(QStringLiteral("hv-common-result-count-bar"));
    std::vector<kestrum::ui_kit::MultiValuesBarEntry> entries;
    for (const auto &[status, count] : m_counts)
        entries.push_back({resultStatusKey(status), count, resultStatusColor(status, parent)});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new kestrum::ui_kit::MultiValuesBar(std::move(entries), 4, 5, this));
}

ResultCountDots::ResultCountDots(const ResultCounts &counts, QWidget *parent)
    : QWidget(parent), m_counts(orderResultCountsAndAddMissing(counts))
{
    setObjectName(QStringLiteral("hv-common-result-count-dots"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto body = UIKitTheme::ksBodySmall();
    for (const auto &[status, count] : shown()) {
        const UIKitIcon icon = UIKitIcon::solid(resultStatusGlyph(status));
        auto *glyph = new QLabel(icon.text(), this);
        glyph->setObjectName(QStringLiteral("hv-common-result-dot-") + resultStatusKey(status));
        glyph->setFont(icon.font(12.8));
        QPalette palette = glyph->palette();
        palette.setColor(QPalette::WindowText, resultStatusColor(status, parent));
        glyph->setPalette(palette);
        row->addWidget(glyph);
        row->addSpacing(4);
        auto *number = new QLabel(QString::number(count), this);
        number->setObjectName(QStringLiteral("hv-common-result-count-") + resultStatusKey(status));
        number->setFont(body.font);
        row->addWidget(number);
        row->addSpacing(12);
    }
    row->addStretch(1);
}

ResultCounts ResultCountDots::shown() const
{
    ResultCounts shown;
    for (const auto &entry : m_counts) {
        if (entry.second >= 1)
            shown.push_back(entry);
    }
    return shown;
}

} // namespace halvane
