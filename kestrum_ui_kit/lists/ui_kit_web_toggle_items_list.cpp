#include "kestrum_ui_kit/lists/ui_kit_web_toggle_items_list.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/cards/ui_kit_tap_recognizer.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebToggleItemsList::UIKitWebToggleItemsList(WebToggleItemsListOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("toggleItemsList"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    rebuild();
}

QString UIKitWebToggleItemsList::linkLabel() const
{
    if (m_options.items.size() < m_options.collapsedCount)
        return {};
    return m_expanded ? m_options.showLessLabel : m_options.showMoreLabel;
}

void UIKitWebToggleItemsList::toggle()
{
    m_expanded = !m_expanded;
    rebuild();
}

void UIKitWebToggleItemsList::rebuild()
{
    // Leading elements belong to the list; rows only borrow them.
    QList<QWidget *> leading;
    for (const UIKitWebToggleItemsListItem &item : std::as_const(m_options.items)) {
        if (item.leading) {
            item.leading->hide();
            item.leading->setParent(this);
            leading.append(item.leading);
        }
    }
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (leading.contains(child))
            continue;
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    auto *column = static_cast<QVBoxLayout *>(layout());
    const bool collapsible = m_options.items.size() >= m_options.collapsedCount;
    const int count = m_expanded || !collapsible
                          ? static_cast<int>(m_options.items.size())
                          : std::min<int>(m_options.collapsedCount, m_options.items.size());
    m_shown = count;
    for (int i = 0; i < count; ++i) {
        const UIKitWebToggleItemsListItem &item = m_options.items[i];
        if (m_options.itemBuilder) {
            column->addWidget(m_options.itemBuilder(item, this));
            continue;
        }
        auto *row = new QWidget(this);
        row->setObjectName(QStringLiteral("toggleItemsRow"));
        row->setCursor(Qt::PointingHandCursor);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 8, 0, 8);
        rowLayout->setSpacing(0);
        if (item.leading) {
            rowLayout->addWidget(item.leading);
            item.leading->show();
        }
        rowLayout->addSpacing(16);
        QLabel *title = makeTextLabel(item.title, UIKitTheme::ksBodySmall().withWeight(400),
                                      UIKitColor::getTextColor(this), row);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        rowLayout->addWidget(title);
        rowLayout->addSpacing(16);
        rowLayout->addWidget(new UIKitGlyphView(UIKitIcon::solid(0xF1C0), 16,
                                                QColor::fromRgba(0xFFA422E1), QSize(16, 16), row));
        rowLayout->addStretch(1);
        new UIKitTapRecognizer(row, item.onTap, {});
        column->addWidget(row);
    }
    if (collapsible) {
        UIKitWebTextButtonOptions link;
        link.text = linkLabel();
        link.style =
            UIKitTheme::ksBodyExtraSmall().withWeight(500).withColor(QColor::fromRgba(0xFF676B73));
        link.hoverColor = QColor::fromRgba(0xFFA422E1);
        link.underlineOnHover = true;
        link.maxLines = 4;
        link.onPressed = [this] { toggle(); };
        auto *holder = new QWidget(this);
        auto *holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(0, 16, 16, 16);
        auto *button = new UIKitWebTextButton(link, holder);
        button->setObjectName(QStringLiteral("toggleItemsLink"));
        holderLayout->addWidget(button);
        column->addWidget(holder, 0, Qt::AlignLeft);
    }
}

} // namespace kestrum::ui_kit
