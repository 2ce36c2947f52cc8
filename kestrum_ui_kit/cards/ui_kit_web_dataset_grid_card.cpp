#include "kestrum_ui_kit/cards/ui_kit_web_dataset_grid_card.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/cards/ui_kit_dataset_info_label.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_image_slideshow.h"
#include "kestrum_ui_kit/cards/ui_kit_web_portrait_base_card.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_item.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_menu_buttons.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {

// The type glyph centred under the slideshow.
class TypePreview final : public QWidget
{
public:
    TypePreview(UIKitIcon glyph, QWidget *parent) : QWidget(parent)
    {
        m_glyph =
            new UIKitGlyphView(glyph, 60, UIKitColor::getAppCardColor(parent), QSize(80, 80), this);
    }
    QWidget *slideshow = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_glyph->move((width() - m_glyph->width()) / 2, (height() - m_glyph->height()) / 2);
        if (slideshow)
            slideshow->setGeometry(rect());
    }

private:
    UIKitGlyphView *m_glyph;
};

} // namespace

QString UIKitWebDatasetGridCard::countCaption(DatasetType type, bool isSequences)
{
    if (type == DatasetType::mcap || type == DatasetType::splat)
        return QStringLiteral("Episodes");
    return isSequences ? QStringLiteral("Sequences") : QStringLiteral("Items");
}

char32_t UIKitWebDatasetGridCard::typeGlyph(DatasetType type)
{
    switch (type) {
    case DatasetType::image:
        return 0xF302;
    case DatasetType::lidar:
        return 0xE0E8;
    case DatasetType::video:
        return 0xE17A;
    case DatasetType::mcap:
        return 0xF1C9;
    case DatasetType::splat:
        return 0xF1B3;
    }
    return 0xF302;
}

UIKitWebDatasetGridCard::UIKitWebDatasetGridCard(DatasetGridCardOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("datasetGridCard"));
    setAttribute(Qt::WA_Hover);
    const std::function<void()> tapAction =
        m_options.isBeingCreated ? std::function<void()>() : m_options.onTap;
    const bool selectable = m_options.selected.value_or(!m_options.isBeingCreated);

    auto *preview = new TypePreview(UIKitIcon::solid(typeGlyph(m_options.datasetType)), this);
    if (!m_options.mediaUrls.isEmpty()) {
        ImageSlideshowOptions show;
        show.mediaUrls = m_options.mediaUrls;
        show.autoPlay = false;
        show.indicatorBottom = 10;
        show.autoPlayWithVideos = m_options.datasetType == DatasetType::mcap;
        m_slideshow = new UIKitImageSlideshow(show, preview);
        preview->slideshow = m_slideshow;
    }

    // Content: the name row, then the facts.
    auto *nameRow = new QWidget(this);
    auto *nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(0);
    if (m_options.leadingBuilder) {
        if (QWidget *leading = m_options.leadingBuilder(nameRow)) {
            nameLayout->addWidget(leading);
            nameLayout->addSpacing(8);
        }
    }
    UIKitWebTextButtonOptions name;
    name.text = m_options.name.value_or(QString());
    name.style = UIKitTheme::ksHeading5();
    name.textAlign = Qt::AlignLeft;
    name.maxLines = 4;
    name.underlineOnHover = false;
    name.hoverColor = QColor::fromRgba(0xFFA422E1);
    name.onPressed = tapAction;
    m_name = new UIKitWebTextButton(name, nameRow);
    m_name->setObjectName(QStringLiteral("datasetName"));
    nameLayout->addWidget(m_name);
    nameLayout->addStretch(1);

    auto *facts = new QWidget(this);
    auto *factsLayout = new QHBoxLayout(facts);
    factsLayout->setContentsMargins(0, 0, 0, 0);
    factsLayout->setSpacing(0);
    const std::optional<QString> projects =
        m_options.projectsCount && *m_options.projectsCount != QLatin1String("0")
            ? m_options.projectsCount
            : std::nullopt;
    m_facts = {
        datasetInfoLabel(UIKitIcon::light(0xF0C7), m_options.size, QStringLiteral("Size"), facts),
        datasetInfoLabel(UIKitIcon::light(0x0023), m_options.itemCount,
                         countCaption(m_options.datasetType, m_options.isSequences), facts),
        datasetInfoLabel(UIKitIcon::light(0xF02C),
                         m_options.classesCount.value_or(QStringLiteral("--")),
                         QStringLiteral("Classes"), facts),
        datasetInfoLabel(UIKitIcon::light(0xE212), QStringLiteral("--"), QStringLiteral("Labels"),
                         facts),
        datasetInfoLabel(UIKitIcon::light(0xF493), projects, QStringLiteral("Projects"), facts),
    };
    for (QWidget *fact : std::as_const(m_facts))
        factsLayout->addWidget(fact);
    factsLayout->addStretch(1);

    PortraitBaseCardOptions card;
    card.label = m_options.label;
    card.labelIcon = m_options.labelIcon;
    card.preview = preview;
    card.content = {nameRow, facts};
    if (m_options.isBeingCreated) {
        auto *spacer = new QWidget;
        spacer->setFixedHeight(10);
        card.footer = spacer;
        if (m_options.creationStatusBuilder)
            card.footerLeading = m_options.creationStatusBuilder(nullptr);
    } else {
        std::vector<UIKitDropdownMenuEntry> items;
        UIKitDropdownMenuButtonItem fork;
        fork.label = QStringLiteral("Fork");
        fork.icon = withFreeGlyph(UIKitIcon::light(0xE13B));
        items.emplace_back(fork);
        UIKitDropdownMenuButtonItem download;
        download.label = QStringLiteral("Download");
        download.icon = UIKitIcon::light(0xF019);
        items.emplace_back(download);
        m_menuLabels = {fork.label, download.label};
        if (m_options.onArchive) {
            UIKitDropdownMenuButtonItem archive;
            archive.label = QStringLiteral("Archive");
            archive.icon = UIKitIcon::light(0xF187);
            archive.onTap = m_options.onArchive;
            items.emplace_back(archive);
            m_menuLabels << archive.label;
        }
        ToolbarIconButtonWithMenuOptions menu;
        menu.items = std::move(items);
        menu.icon = UIKitIcon::light(0xF141);
        menu.width = 30;
        menu.height = 30;
        menu.borderRadius = 9999;
        menu.isTransparent = true;
        menu.menuWidth = 150;
        m_menu = new UIKitWebToolbarIconButtonWithMenu(std::move(menu));
        card.footer = m_menu;
    }
    card.onTap = tapAction;
    card.accentColor = QColor::fromRgba(0xFFA422E1);
    card.contentHeight = 80;
    card.selectable = selectable;
    card.selected = m_options.selected;
    card.showStar = true;
    card.starred = m_options.starred;
    card.isLoading = m_options.isLoading;
    m_card = new UIKitWebPortraitBaseCard(std::move(card), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

QStringList UIKitWebDatasetGridCard::shownFacts() const
{
    QStringList captions;
    for (const QWidget *fact : m_facts) {
        if (fact->maximumWidth() != 0)
            captions << fact->property("caption").toString();
    }
    return captions;
}

void UIKitWebDatasetGridCard::onHover(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    // Entering the card starts paging from the page last shown; leaving stops it.
    if (m_slideshow)
        m_slideshow->setAutoPlay(hovered);
}

void UIKitWebDatasetGridCard::enterEvent(QEnterEvent *)
{
    onHover(true);
}

void UIKitWebDatasetGridCard::leaveEvent(QEvent *)
{
    onHover(false);
}

} // namespace kestrum::ui_kit
