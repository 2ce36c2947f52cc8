#include "annotation_editor/editor/chrome/grouped_options_selection_widget.h"

#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace annotation_editor {

namespace {

constexpr QRgb kGroupedHeaderGrey = 0xFFB8BABF;
constexpr QRgb kGroupedSelectedPurple = 0xFFA422E1;
constexpr int kGroupedOptionRole = Qt::UserRole + 1;

} // namespace

GroupedOptionsSelectionWidget::GroupedOptionsSelectionWidget(Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("grouped-options-selection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("grouped-options-search"));
    m_search->setPlaceholderText(QStringLiteral("Search..."));
    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(12, 8, 12, 8);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("grouped-options-list"));
    m_list->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_list, 1);
    m_empty = new QLabel(QStringLiteral("No results found"), this);
    m_empty->setObjectName(QStringLiteral("grouped-options-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(16, 16, 16, 16);
    const auto bodyStyle = kestrum::ui_kit::UIKitTheme::ksBodyRegular();
    m_empty->setFont(bodyStyle.font);
    QPalette emptyPalette = m_empty->palette();
    emptyPalette.setColor(QPalette::WindowText, QColor::fromRgba(kGroupedHeaderGrey));
    m_empty->setPalette(emptyPalette);
    column->addWidget(m_empty, 1);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query = text;
        rebuild();
    });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { onItemClicked(item); });
    rebuild();
}

std::vector<OptionCategory> GroupedOptionsSelectionWidget::filteredCategories() const
{
    if (m_query.isEmpty())
        return m_options.categories;
    const QString query = m_query.toLower();
    std::vector<OptionCategory> kept;
    for (const auto &category : m_options.categories) {
        OptionCategory filtered{category.title, {}};
        for (const auto &option : category.options) {
            if (m_options.label(option).toLower().contains(query))
                filtered.options.push_back(option);
        }
        if (!filtered.options.empty())
            kept.push_back(std::move(filtered));
    }
    return kept;
}

void GroupedOptionsSelectionWidget::rebuild()
{
    m_list->clear();
    const auto categories = filteredCategories();
    m_list->setVisible(!categories.empty());
    m_empty->setVisible(categories.empty());
    QFont headerFont = kestrum::ui_kit::UIKitTheme::ksBodySmall().font;
    headerFont.setWeight(QFont::DemiBold);
    const QFont optionFont = kestrum::ui_kit::UIKitTheme::ksBodyRegular().font;
    for (const auto &category : categories) {
        auto *header = new QListWidgetItem(category.title, m_list);
        header->setFlags(Qt::NoItemFlags);
        header->setFont(headerFont);
        header->setForeground(QColor::fromRgba(kGroupedHeaderGrey));
        for (const auto &option : category.options) {
            auto *row = new QListWidgetItem(m_options.label(option), m_list);
            row->setData(kGroupedOptionRole, option);
            row->setFont(optionFont);
            if (m_options.selected && *m_options.selected == option) {
                row->setForeground(QColor::fromRgba(kGroupedSelectedPurple));
                row->setIcon(QIcon());
                row->setData(Qt::AccessibleDescriptionRole, QStringLiteral("selected"));
            }
        }
    }
}

QStringList GroupedOptionsSelectionWidget::rowTexts() const
{
    QStringList rows;
    for (int index = 0; index < m_list->count(); ++index) {
        const QListWidgetItem *item = m_list->item(index);
        if (!item->data(kGroupedOptionRole).isValid())
            rows << QStringLiteral("# ") + item->text();
        else if (item->data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("selected"))
            rows << QStringLiteral("* ") + item->text();
        else
            rows << item->text();
    }
    return rows;
}

void GroupedOptionsSelectionWidget::onItemClicked(QListWidgetItem *item)
{
    const QVariant option = item ? item->data(kGroupedOptionRole) : QVariant();
    if (option.isValid() && m_options.onSelected)
        m_options.onSelected(option);
}

} // namespace annotation_editor
