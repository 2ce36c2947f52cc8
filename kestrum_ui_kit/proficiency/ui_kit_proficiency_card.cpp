#include "kestrum_ui_kit/proficiency/ui_kit_proficiency_card.h"

#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_stat_row.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr int kProficiencyCardSidePadding = 24;
constexpr int kSpaceAboveBody = 12;
constexpr int kSpaceBelowBody = 16;
constexpr int kSpaceAboveStats = 4;
constexpr int kStatHeight = 78;
constexpr int kStatPadding = 8;
constexpr double kFrameRadius = 5;
constexpr double kProficiencyCardContentRadius = 4;
constexpr double kTierGlyphSize = 32;
constexpr int kLighten = 60;
const QColor kHeadInk = QColor::fromRgbF(0, 0, 0, 0.4);

// The head band: a diagonal gradient of the tier colour, lighter in the middle, clipped to the
// card's rounded top corners.
class HeadBand final : public QWidget
{
public:
    HeadBand(QColor color, QWidget *parent) : QWidget(parent), m_color(color)
    {
        setFixedHeight(UIKitProficiencyCard::kHeadHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, m_color);
        gradient.setColorAt(0.5, UIKitColor::lighten(m_color, kLighten));
        gradient.setColorAt(1, m_color);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kProficiencyCardContentRadius * 2),
                            kProficiencyCardContentRadius, kProficiencyCardContentRadius);
        painter.setClipPath(clip);
        painter.fillRect(rect(), gradient);
    }

private:
    QColor m_color;
};
} // namespace

UIKitProficiencyCard::UIKitProficiencyCard(Proficiency proficiency, bool isCurrent, QWidget *parent)
    : QWidget(parent), m_proficiency(std::move(proficiency)), m_current(isCurrent)
{
    setObjectName(QStringLiteral("hv-proficiency-card"));
    setFixedHeight(kHeight + kSpaceBelow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    // Inside the 1-wide border; the card's 16 of space below lies outside its frame.
    column->setContentsMargins(1, 1, 1, 1 + kSpaceBelow);
    column->setSpacing(0);
    column->addWidget(buildHead());
    column->addSpacing(kSpaceAboveBody);
    column->addWidget(buildDescriptionRow());
    column->addSpacing(kSpaceAboveStats);
    column->addWidget(buildStats());
    column->addStretch(1);
    column->addSpacing(kSpaceBelowBody);
}

QColor UIKitProficiencyCard::borderColor() const
{
    return m_current ? m_proficiency.color : UIKitColor::getWebBorderColor(this);
}

QRect UIKitProficiencyCard::frameRect() const
{
    return QRect(0, 0, width(), kHeight);
}

int UIKitProficiencyCard::statBoxWidth() const
{
    return std::max(0, (width() - 2 * 16) / 3);
}

QWidget *UIKitProficiencyCard::buildHead()
{
    auto *head = new HeadBand(m_proficiency.color, this);
    head->setObjectName(QStringLiteral("hv-proficiency-card-head"));
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(kProficiencyCardSidePadding, 0, kProficiencyCardSidePadding, 0);
    QLabel *name = makeTextLabel(m_proficiency.name, UIKitTheme::ksHeading2(), kHeadInk, head);
    name->setObjectName(QStringLiteral("hv-proficiency-card-name"));
    row->addWidget(name, 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto *glyph =
        new UIKitGlyphView(proficiencyShownGlyph(m_proficiency.icon), kTierGlyphSize, kHeadInk,
                           QSize(int(kTierGlyphSize), int(kTierGlyphSize)), head);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    return head;
}

QWidget *UIKitProficiencyCard::buildDescriptionRow()
{
    auto *holder = new QWidget(this);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(kProficiencyCardSidePadding, 0, kProficiencyCardSidePadding, 0);
    QLabel *description = makeTextLabel(m_proficiency.description, UIKitTheme::ksBodyRegular(),
                                        UIKitColor::getTextColor(this), holder);
    description->setObjectName(QStringLiteral("hv-proficiency-card-description"));
    description->setMinimumHeight(UIKitTheme::ksBodyRegular().lineSpacing());
    row->addWidget(description, 1);
    if (m_current) {
        UIKitChipOptions chip;
        chip.text = QStringLiteral("You're Here").toUpper();
        chip.color = m_proficiency.color;
        chip.padding = QMargins();
        chip.textColor = QColor(Qt::black);
        m_chip = new UIKitChip(chip, holder);
        m_chip->setObjectName(QStringLiteral("hv-proficiency-card-chip"));
        row->addWidget(m_chip, 0, Qt::AlignVCenter);
    }
    return holder;
}

QWidget *UIKitProficiencyCard::buildStats()
{
    auto *holder = new QWidget(this);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    for (const ProficiencyStat &stat : m_proficiency.stats) {
        auto *box = new QWidget(holder);
        box->setObjectName(QStringLiteral("hv-proficiency-card-stat"));
        auto *boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(kStatPadding, 0, kStatPadding, 0);
        boxLayout->addWidget(new UIKitStatRow(
            stat.value, stat.label, proficiencyShownGlyph(stat.icon), m_proficiency.color, box));
        box->setFixedHeight(kStatHeight);
        row->addWidget(box);
        m_statBoxes.append(box);
    }
    row->addStretch(1);
    return holder;
}

void UIKitProficiencyCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int boxWidth = statBoxWidth();
    for (QWidget *box : m_statBoxes)
        box->setFixedWidth(boxWidth);
}

//   +---------------- full width, 200 high, radius 5, 1 border ----------------+
//   | head band 64: 24 | NAME                                     glyph | 24   |
//   | 12                                                                       |
//   | 24 | description                                     [YOU'RE HERE] | 24  |
//   | 4                                                                        |
//   |        [ stat box ] [ stat box ] [ stat box ]   (each 78 high)           |
//   | 16                                                                       |
//   +--------------------------------------------------------------------------+
//   16 below
void UIKitProficiencyCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(frameRect()).adjusted(0.5, 0.5, -0.5, -0.5), kFrameRadius,
                         kFrameRadius);
    painter.fillPath(frame, UIKitColor::getAppCardColor(this));
    painter.strokePath(frame, QPen(borderColor(), 1));
}

} // namespace kestrum::ui_kit
