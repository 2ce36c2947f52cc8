#include "halvane/common/widgets/filters/multi_choice_dropdown_menu.h"

#include "halvane/common/views/common_palette.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace halvane {

namespace multi_choice {

QString summary(const QStringList &selectedTexts, int optionCount)
{
    if (selectedTexts.isEmpty())
        return QString();
    if (selectedTexts.size() == 1)
        return selectedTexts.front();
    if (selectedTexts.size() == optionCount)
        return QStringLiteral("All");
    return QStringLiteral("%1 selected").arg(selectedTexts.size());
}

} // namespace multi_choice

namespace {
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 29;
constexpr int kGap = 8;
} // namespace

MultiChoiceDropdownMenu::MultiChoiceDropdownMenu(QString label, QStringList options,
                                                 std::vector<int> selected, Changed onChanged,
                                                 QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_selected(std::move(selected)),
      m_onChanged(std::move(onChanged)), m_caption(new QLabel(label, this)),
      m_button(new QToolButton(this)), m_menu(new QMenu(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    QFont captionFont = kestrum::ui_kit::UIKitTheme::ksLabelExtraSmall().font;
    captionFont.setWeight(QFont::Medium);
    m_caption->setFont(captionFont);
    m_button->setFixedSize(kButtonWidth, kButtonHeight);
    m_button->setFont(captionFont);
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_button->setMenu(m_menu);
    layout->addWidget(m_caption);
    layout->addWidget(m_button);
    layout->addStretch(1);
    rebuildMenu();
}

QString MultiChoiceDropdownMenu::summaryText() const
{
    QStringList texts;
    for (const int index : m_selected) {
        if (index >= 0 && index < m_options.size())
            texts << m_options[index];
    }
    return multi_choice::summary(texts, static_cast<int>(m_options.size()));
}

void MultiChoiceDropdownMenu::setSelected(std::vector<int> selected)
{
    if (selected == m_selected)
        return;
    m_selected = std::move(selected);
    rebuildMenu();
}

void MultiChoiceDropdownMenu::clickOption(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    const std::vector<int> updated = multi_choice::toggle(m_selected, index);
    if (m_onChanged)
        m_onChanged(updated);
    // The caller's rebuild replaces the entries; show the menu again so it stays open.
    if (m_menu->isVisible()) {
        QTimer::singleShot(0, this, [this] {
            m_menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
        });
    }
}

void MultiChoiceDropdownMenu::rebuildMenu()
{
    // The entries are made once and only re-checked: the caller usually hands the new
    // selection back from inside an entry's click, while that entry is still in use.
    if (m_menu->actions().isEmpty()) {
        for (int i = 0; i < m_options.size(); ++i) {
            QAction *action = m_menu->addAction(m_options[i]);
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, i] { clickOption(i); });
        }
    }
    m_button->setText(summaryText());
    const auto actions = m_menu->actions();
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(std::find(m_selected.begin(), m_selected.end(), i) !=
                               m_selected.end());
}

} // namespace halvane
