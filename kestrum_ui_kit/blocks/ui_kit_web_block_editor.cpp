#include "kestrum_ui_kit/blocks/ui_kit_web_block_editor.h"

#include "kestrum_ui_kit/buttons/ui_kit_app_bar_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_button_type_icon.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/decorations/ui_kit_web_project_badge.h"
#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr int kBlockEditorSidePadding = 16;
constexpr int kFooterVerticalPadding = 24;
constexpr int kButtonSize = 48;
constexpr int kCloseGlyphSize = 24;
const QColor kCloseGlyphColor = QColor::fromRgba(0xFF9C9FA6);
constexpr char32_t kXmark = 0xF00D;
constexpr char32_t kTrash = 0xF1F8;

// A band of the panel with a 1 px border in the web border colour on one edge.
class BorderedBand final : public QWidget
{
public:
    BorderedBand(bool borderOnTop, QWidget *parent) : QWidget(parent), m_top(borderOnTop)
    {
        setFixedHeight(UIKitWebBlockEditor::kBandHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, m_top ? 0 : height() - 1, width(), 1),
                         UIKitColor::getWebBorderColor(this));
    }

private:
    bool m_top;
};

// Holds one control of an option group; while the panel is read-only the pointer passes through
// it (and everything inside), and the keyboard cannot reach the controls either.
QWidget *wrapEntry(QWidget *entry, bool readOnly, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("hv-block-editor-entry"));
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    entry->setParent(holder);
    layout->addWidget(entry);
    if (readOnly) {
        holder->setAttribute(Qt::WA_TransparentForMouseEvents);
        entry->setFocusPolicy(Qt::NoFocus);
        for (QWidget *child : entry->findChildren<QWidget *>())
            child->setFocusPolicy(Qt::NoFocus);
    }
    return holder;
}
} // namespace

UIKitWebProjectBadgeLook blockEditorBadge(UIKitWebProjectBadgeType type, const QColor &color,
                                          UIKitIcon icon, bool hasError)
{
    if (hasError)
        return projectErrorBadge();
    return {type, color, icon};
}

UIKitWebBlockEditor::UIKitWebBlockEditor(UIKitWebBlockEditorOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-block-editor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader();
    buildBody();
    buildFooter();
    column->addWidget(m_header);
    column->addWidget(m_body, 1);
    column->addWidget(m_footer);
}

UIKitWebProjectBadgeLook UIKitWebBlockEditor::badge() const
{
    return blockEditorBadge(m_options.badgeType, m_options.color, m_options.icon,
                            m_options.hasError);
}

void UIKitWebBlockEditor::buildHeader()
{
    m_header = new BorderedBand(false, this);
    m_header->setObjectName(QStringLiteral("hv-block-editor-header"));
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(kBlockEditorSidePadding, 0, kBlockEditorSidePadding, 0);
    row->setSpacing(0);
    const UIKitWebProjectBadgeLook look = badge();
    auto *badgeView = new UIKitWebProjectBadge(look.type, look.color, look.glyph, m_header);
    badgeView->setObjectName(QStringLiteral("hv-block-editor-badge"));
    badgeView->setFixedSize(40, 40);
    row->addWidget(badgeView);
    row->addSpacing(16);
    // One line at the heading's size, ending in an ellipsis when too long.
    const TextStyle &heading = UIKitTheme::ksHeading4();
    auto *title = new UIKitAutoSizeText(m_options.title, heading, UIKitColor::getTextColor(this), 1,
                                        heading.pixelSize(), m_header);
    title->setObjectName(QStringLiteral("hv-block-editor-title"));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title, 1, Qt::AlignVCenter);
    AppBarButtonOptions xmark;
    xmark.icon = UIKitIcon::light(kXmark);
    xmark.iconColor = kCloseGlyphColor;
    xmark.backgroundColor = QColor(Qt::transparent);
    xmark.size = kButtonSize;
    xmark.iconSize = kCloseGlyphSize;
    auto *glyph = new UIKitAppBarButton(xmark);
    m_close = new UIKitButtonTypeIcon(glyph, m_options.onClose, kButtonSize, kButtonSize, m_header);
    m_close->setObjectName(QStringLiteral("hv-block-editor-close"));
    row->addWidget(m_close);
}

void UIKitWebBlockEditor::buildBody()
{
    auto *content = new QWidget(this); // themed from the start; the scroll area takes it over
    content->setObjectName(QStringLiteral("hv-block-editor-body"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_options.priceEstimationForm)
        column->addWidget(m_options.priceEstimationForm);
    for (const UIKitWebBlockEditorItem &item : m_options.items) {
        SectionTileOptions section;
        section.title = item.title;
        section.subtitle = item.subtitle;
        section.iconColor = m_options.color;
        section.iconConfig = UIKitSectionTileIconConfig::fromIconData(item.activeIcon, item.icon);
        const bool readOnly = m_options.readOnly;
        section.children = [entries = item.entries, readOnly](QWidget *parent) {
            QList<QWidget *> rows;
            if (!entries)
                return rows;
            for (QWidget *entry : entries(parent))
                if (entry)
                    rows.append(wrapEntry(entry, readOnly, parent));
            return rows;
        };
        auto *tile = new UIKitSectionTile(std::move(section), content);
        tile->setObjectName(QStringLiteral("hv-block-editor-section"));
        column->addWidget(tile);
        m_sections.append(tile);
    }
    column->addStretch(1);
    m_body = new UIKitScrollbar(content, {}, this);
}

void UIKitWebBlockEditor::buildFooter()
{
    m_footer = new BorderedBand(true, this);
    m_footer->setObjectName(QStringLiteral("hv-block-editor-footer"));
    auto *row = new QHBoxLayout(m_footer);
    row->setContentsMargins(kBlockEditorSidePadding, kFooterVerticalPadding,
                            kBlockEditorSidePadding, kFooterVerticalPadding);
    row->setSpacing(0);
    const bool readOnly = m_options.readOnly;
    if (m_options.onDelete) {
        UIKitTypedButtonOptions remove;
        remove.onPressed = m_options.onDelete;
        remove.enabled = !readOnly;
        remove.width = kButtonSize;
        remove.height = kButtonSize;
        remove.borderRadius = 9999;
        remove.color = UIKitColor::getAppCardColor(this);
        remove.borderColor = UIKitColor::getWebBorderColor(this);
        m_delete = makeButtonTypeOne(remove, m_footer);
        m_delete->setObjectName(QStringLiteral("hv-block-editor-delete"));
        PushButtonContent glyph;
        glyph.icon = UIKitIcon::light(kTrash);
        glyph.color = m_delete->content().color;
        if (!readOnly)
            glyph.color = UIKitColor::getTextColor(this);
        m_delete->setContent(glyph);
        row->addWidget(m_delete);
        row->addSpacing(16);
    }
    UIKitTypedButtonOptions save;
    save.onPressed = m_options.onSave;
    save.enabled = !readOnly;
    save.text = QStringLiteral("Save").toUpper();
    save.height = kButtonSize;
    save.color = m_options.color;
    m_save = makeButtonTypeOne(save, m_footer);
    m_save->setObjectName(QStringLiteral("hv-block-editor-save"));
    row->addWidget(m_save, 1);
}

} // namespace kestrum::ui_kit
