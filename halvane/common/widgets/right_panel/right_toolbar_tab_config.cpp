#include "halvane/common/widgets/right_panel/right_toolbar_tab_config.h"

namespace halvane {

RightToolbarTabsSelection::RightToolbarTabsSelection(RightToolbarTabList tabs, bool allowDeselect)
    : m_tabs(std::move(tabs)), m_allowDeselect(allowDeselect),
      m_selectedIndex(initialSelection(m_tabs))
{}

int RightToolbarTabsSelection::initialSelection(const RightToolbarTabList &tabs)
{
    if (!tabs)
        return -1;
    for (std::size_t i = 0; i < tabs->size(); ++i) {
        if ((*tabs)[i].isSelected)
            return static_cast<int>(i);
    }
    return -1;
}

void RightToolbarTabsSelection::setTabs(RightToolbarTabList tabs)
{
    if (tabs == m_tabs)
        return;
    m_tabs = std::move(tabs);
    m_selectedIndex = initialSelection(m_tabs);
}

void RightToolbarTabsSelection::tap(int index)
{
    if (!m_tabs || index < 0 || index >= static_cast<int>(m_tabs->size()))
        return;
    m_selectedIndex = (m_allowDeselect && index == m_selectedIndex) ? -1 : index;
    // Keep the list alive while the callback runs; it may replace the tabs.
    const RightToolbarTabList tabs = m_tabs;
    (*tabs)[static_cast<std::size_t>(index)].onTap();
}

} // namespace halvane
