#pragma once

#include "halvane/common/widgets/right_panel/right_toolbar_tab_config.h"

#include <QAbstractButton>
#include <QWidget>

class QVBoxLayout;

namespace halvane {

// One 51 x 51 toggle of the right toolbar: the tab's icon (16), its selected icon while
// selected; tooltip "Hide panel" while selected, else the tab's label.
class RightToolbarTab final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kSize = 51;
    static constexpr int kIconSize = 16;

    RightToolbarTab(RightToolbarTabConfig config, bool selected, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    RightToolbarTabConfig m_config;
    bool m_selected;
    bool m_hovered = false;
};

// The vertical tab strip that pages put into their right toolbar to switch the right
// panel's content: 50 wide, tabs in list order on the toolbar colour, with a left and a
// bottom border.
class RightToolbarVerticalTabs final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 50;

    RightToolbarVerticalTabs(RightToolbarTabList tabs, bool allowDeselect,
                             QWidget *parent = nullptr);

    // A different list object recomputes the selection; the same one keeps it.
    void setTabs(RightToolbarTabList tabs);
    [[nodiscard]] int selectedIndex() const { return m_selection.selectedIndex(); }
    [[nodiscard]] RightToolbarTab *tabAt(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildTabs();
    void refreshSelection();

    RightToolbarTabsSelection m_selection;
    QVBoxLayout *m_layout;
    std::vector<RightToolbarTab *> m_buttons;
};

} // namespace halvane
