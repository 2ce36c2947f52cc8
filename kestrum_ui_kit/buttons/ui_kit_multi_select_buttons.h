#pragma once

#include <QWidget>

#include <functional>
#include <variant>
#include <vector>

namespace kestrum::ui_kit {

class UIKitButtonTypeToggle;

// A vertical group of toggle options. The selection list belongs to the caller: the group
// changes it in place and reports it; the caller rebuilds the group with it.
class UIKitMultiSelectButtons final : public QWidget
{
    Q_OBJECT

public:
    // A text label, or custom content (the group takes ownership).
    using Option = std::variant<QString, QWidget *>;
    using OnChanged = std::function<void(std::vector<bool> &selected, int index)>;

    UIKitMultiSelectButtons(std::vector<Option> options, std::vector<bool> &selected,
                            OnChanged onChanged, bool allowMultiple, QWidget *parent = nullptr);

    [[nodiscard]] UIKitButtonTypeToggle *option(int index) const;
    [[nodiscard]] int count() const { return static_cast<int>(m_toggles.size()); }

    // The selection after tapping option tapped: it is inverted; without allowMultiple every
    // other entry is cleared. An index outside the list changes nothing.
    static void applyTap(std::vector<bool> &selected, int tapped, bool allowMultiple);

private:
    std::vector<bool> &m_selected;
    OnChanged m_onChanged;
    bool m_allowMultiple;
    std::vector<UIKitButtonTypeToggle *> m_toggles;
};

} // namespace kestrum::ui_kit
