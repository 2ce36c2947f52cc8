#include "kestrum_ui_kit/proficiency/ui_kit_proficiency_page.h"

#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/decorations/ui_kit_confetti.h"
#include "kestrum_ui_kit/headers/ui_kit_mobile_header.h"
#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"
#include "kestrum_ui_kit/proficiency/ui_kit_proficiency_card.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr int kListPadding = 16;
constexpr int kProficiencyPageGap = 16;

// The page's scaffold: the app canvas colour behind the header and the list.
class Canvas final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), UIKitColor::getAppCanvasColor(this));
    }
};
} // namespace

UIKitProficiencyPage::UIKitProficiencyPage(UIKitProficiencyPageOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-proficiency-page"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *body = buildBody();
    // The kit's confetti element lets no pointer through while it is disabled, so the page is
    // wrapped in it only at the top tier, where it plays; elsewhere the page stands alone.
    if (m_options.currentTierIndex == 0) {
        m_confetti = new UIKitConfetti(body, true, this);
        layout->addWidget(m_confetti);
    } else {
        layout->addWidget(body);
    }
}

QWidget *UIKitProficiencyPage::buildBody()
{
    auto *canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("hv-proficiency-page-canvas"));
    auto *column = new QVBoxLayout(canvas);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    UIKitMobileHeaderOptions header;
    header.leading = UIKitMobileHeader::makeBackButton(m_options.onBack, this);
    header.leading->setObjectName(QStringLiteral("hv-proficiency-page-back"));
    header.backgroundColor = Qt::transparent;
    m_header = new UIKitMobileHeader(std::move(header), canvas);
    column->addWidget(m_header);
    column->addWidget(new UIKitScrollbar(buildList(), {}, canvas), 1);
    return canvas;
}

QWidget *UIKitProficiencyPage::buildList()
{
    auto *list = new QWidget(this); // themed from the start; the scroll area takes it over
    list->setObjectName(QStringLiteral("hv-proficiency-page-list"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(kListPadding, kListPadding, kListPadding, kListPadding);
    column->setSpacing(0);
    const QColor text = UIKitColor::getTextColor(this);
    QLabel *title = makeTextLabel(m_options.title, UIKitTheme::ksHeading3(), text, list);
    title->setObjectName(QStringLiteral("hv-proficiency-page-title"));
    column->addWidget(title);
    column->addSpacing(kProficiencyPageGap);
    QLabel *description =
        makeTextLabel(m_options.description, UIKitTheme::ksBodyRegular(), text, list, 0);
    description->setObjectName(QStringLiteral("hv-proficiency-page-description"));
    column->addWidget(description);
    column->addSpacing(kProficiencyPageGap);
    for (std::size_t i = 0; i < m_options.tiers.size(); ++i) {
        const bool current =
            m_options.currentTierIndex >= 0 && std::size_t(m_options.currentTierIndex) == i;
        auto *card = new UIKitProficiencyCard(m_options.tiers[i], current, list);
        column->addWidget(card);
        m_cards.append(card);
    }
    column->addStretch(1);
    return list;
}

} // namespace kestrum::ui_kit
