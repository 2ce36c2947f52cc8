#include "kestrum_ui_kit/buttons/ui_kit_multi_select_buttons.h"

#include "kestrum_ui_kit/buttons/ui_kit_button_type_toggle.h"

#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitMultiSelectButtons::UIKitMultiSelectButtons(std::vector<Option> options,
                                                 std::vector<bool> &selected, OnChanged onChanged,
                                                 bool allowMultiple, QWidget *parent)
    : QWidget(parent), m_selected(selected), m_onChanged(std::move(onChanged)),
      m_allowMultiple(allowMultiple)
{
    setFixedWidth(500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Keep the flags as long as the options so that a short list cannot be read past its end.
    if (m_selected.size() < options.size())
        m_selected.resize(options.size(), false);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        auto action = [this, index] {
            applyTap(m_selected, index, m_allowMultiple);
            if (m_onChanged)
                m_onChanged(m_selected, index);
        };
        UIKitButtonTypeToggle *toggle = nullptr;
        if (const auto *text = std::get_if<QString>(&options[i]))
            toggle = new UIKitButtonTypeToggle(action, *text, m_selected[i], nullptr, this);
        else
            toggle = new UIKitButtonTypeToggle(action, QString(), m_selected[i],
                                               std::get<QWidget *>(options[i]), this);
        m_toggles.push_back(toggle);
        layout->addWidget(toggle);
        layout->addSpacing(16);
    }
}

UIKitButtonTypeToggle *UIKitMultiSelectButtons::option(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_toggles[static_cast<std::size_t>(index)];
}

void UIKitMultiSelectButtons::applyTap(std::vector<bool> &selected, int tapped, bool allowMultiple)
{
    if (tapped < 0 || tapped >= static_cast<int>(selected.size()))
        return;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (static_cast<int>(i) == tapped)
            selected[i] = !selected[i];
        else if (!allowMultiple)
            selected[i] = false;
    }
}

} // namespace kestrum::ui_kit
