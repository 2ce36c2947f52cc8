#include "halvane/common/views/small_shared_views.h"

#include "halvane/common/views/common_palette.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvane {

namespace {

void applyStyle(QLabel *label, const kestrum::ui_kit::TextStyle &style, const QColor &color)
{
    label->setFont(style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

UniversalNotFoundView::UniversalNotFoundView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-universal-not-found"));
    const S texts = textsFor(parent ? parent : this);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    m_title = new QLabel(texts.universal_notFound_title(), this);
    m_title->setObjectName(QStringLiteral("hv-universal-not-found-title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_subtitle = new QLabel(texts.universal_notFound_subtitle(), this);
    m_subtitle->setObjectName(QStringLiteral("hv-universal-not-found-subtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    applyThemeColours();
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    layout->addStretch(1);
}

void UniversalNotFoundView::applyThemeColours()
{
    applyStyle(m_title, kestrum::ui_kit::UIKitTheme::ksHeading3(), common_palette::text(this));
    applyStyle(m_subtitle, kestrum::ui_kit::UIKitTheme::ksBodyRegular(),
               common_palette::secondaryText(this));
}

void UniversalNotFoundView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        applyThemeColours();
}

void UniversalNotFoundView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyThemeColours();
}

PageNotFoundPathView::PageNotFoundPathView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new UniversalNotFoundView(this));
}

WaitListPage::WaitListPage(QWidget *waitListCard, QWidget *parent)
    : QWidget(parent), m_card(waitListCard)
{
    if (m_card)
        m_card->setParent(this);
}

void WaitListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_card)
        return;
    const QRect available = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const int width = std::clamp(available.width(), 0, kMaxCardWidth);
    const int height = std::clamp(m_card->heightForWidth(width) > 0 ? m_card->heightForWidth(width)
                                                                    : m_card->sizeHint().height(),
                                  0, std::max(0, available.height()));
    m_card->setGeometry(available.x() + (available.width() - width) / 2,
                        available.y() + (available.height() - height) / 2, width, height);
}

PriceEstimationSettingBasedBuilder::PriceEstimationSettingBasedBuilder(
    kestrum::common::DebugCubit &debug, Builder builder, QWidget *parent)
    : QWidget(parent), m_builder(std::move(builder))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    render(debug.state().priceEstimationEnabled);
    debug.listen(this, [this](const kestrum::common::DebugCubitState &state) {
        render(state.priceEstimationEnabled);
    });
}

PriceEstimationSettingBasedBuilder *
PriceEstimationSettingBasedBuilder::universalBuilder(kestrum::common::DebugCubit &debug,
                                                     Builder builder, QWidget *parent)
{
    return new PriceEstimationSettingBasedBuilder(debug, std::move(builder), parent);
}

PriceEstimationSettingBasedBuilder *PriceEstimationSettingBasedBuilder::separateBuilders(
    kestrum::common::DebugCubit &debug, SimpleBuilder enabledBuilder,
    SimpleBuilder estimationDisabledBuilder, QWidget *parent)
{
    return new PriceEstimationSettingBasedBuilder(
        debug,
        [enabledBuilder = std::move(enabledBuilder),
         disabledBuilder = std::move(estimationDisabledBuilder)](QWidget *context,
                                                                 bool enabled) -> QWidget * {
            if (enabled && enabledBuilder)
                return enabledBuilder(context);
            if (!enabled && disabledBuilder)
                return disabledBuilder(context);
            return new QWidget;
        },
        parent);
}

void PriceEstimationSettingBasedBuilder::render(bool enabled)
{
    if (m_shownFlag == enabled)
        return;
    m_shownFlag = enabled;
    delete m_content;
    m_content = m_builder ? m_builder(this, enabled) : nullptr;
    if (m_content)
        layout()->addWidget(m_content);
}

ErrorTextView::ErrorTextView(const QString &text, bool isStaff,
                             const std::optional<QString> &details, int maxDetailLines,
                             QWidget *parent)
    : QWidget(parent), m_text(new QLabel(text, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setTextFormat(Qt::PlainText); // error texts may echo server answers
    m_text->setWordWrap(true);
    applyStyle(m_text, kestrum::ui_kit::UIKitTheme::ksBodyRegular(), common_palette::errorRed());
    layout->addWidget(m_text);
    if (isStaff) {
        layout->addSpacing(8);
        QStringList lines =
            (QStringLiteral("Debug info: ") + details.value_or(QStringLiteral("null")))
                .split(QLatin1Char('\n'));
        if (maxDetailLines > 0 && lines.size() > maxDetailLines)
            lines = lines.mid(0, maxDetailLines);
        m_details = new QLabel(lines.join(QLatin1Char('\n')), this);
        m_details->setTextFormat(Qt::PlainText); // raw error details
        m_details->setAlignment(Qt::AlignCenter);
        m_details->setWordWrap(true);
        m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
        applyStyle(m_details, kestrum::ui_kit::UIKitTheme::ksBodyRegular(),
                   common_palette::errorRed());
        layout->addWidget(m_details);
    }
    layout->addStretch(1);
}

} // namespace halvane
