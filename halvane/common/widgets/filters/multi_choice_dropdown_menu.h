#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QToolButton;

namespace halvane {

// The selection rules of the multi-choice filter, apart from its drawing.
namespace multi_choice {

// "" for none, the option's text for one, "All" for every option, else "<n> selected".
[[nodiscard]] QString summary(const QStringList &selectedTexts, int optionCount);

// A copy with the first occurrence of `option` removed, or with it appended when absent;
// the remaining options keep the order in which they were chosen.
template <typename T>
[[nodiscard]] std::vector<T> toggle(const std::vector<T> &selected, const T &option)
{
    std::vector<T> result = selected;
    const auto found = std::find(result.begin(), result.end(), option);
    if (found != result.end())
        result.erase(found);
    else
        result.push_back(option);
    return result;
}

} // namespace multi_choice

// A labelled filter of list pages: a caption, then a 200 x 29 bordered button with a summary
// of the choice; its menu has one check entry per option, and every click toggles one option
// and reports the new selection at once, leaving the menu open. Options are given by their
// visible texts and reported by index; the caller owns the selection and passes it back.
class MultiChoiceDropdownMenu final : public QWidget
{
    Q_OBJECT

public:
    using Changed = std::function<void(const std::vector<int> &selected)>;

    MultiChoiceDropdownMenu(QString label, QStringList options, std::vector<int> selected,
                            Changed onChanged, QWidget *parent = nullptr);

    void setSelected(std::vector<int> selected);
    [[nodiscard]] const std::vector<int> &selected() const { return m_selected; }
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] QToolButton *button() const { return m_button; }
    [[nodiscard]] QMenu *menu() const { return m_menu; }
    // What a click on the entry of option `index` does.
    void clickOption(int index);

private:
    void rebuildMenu();

    QStringList m_options;
    std::vector<int> m_selected;
    Changed m_onChanged;
    QLabel *m_caption;
    QToolButton *m_button;
    QMenu *m_menu;
};

} // namespace halvane
