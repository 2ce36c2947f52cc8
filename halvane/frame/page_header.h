#pragma once

#include <QWidget>

#include <optional>
#include <vector>

class QScrollArea;

namespace halvane::frame {

// The header of entity pages: on the app canvas colour with a bottom border, 16 px of padding
// left, top and right, a title row (title at the left, the actions at the right when given),
// 40 px, then the tabs in a horizontally scrolling row at least 1500 wide (wider when the
// tabs need it), spaced evenly.
// The header takes over the given views.
class PageHeader final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowWidth = 1500;
    static constexpr int kPadding = 16;
    static constexpr int kTabsGap = 40;

    PageHeader(QWidget *title, std::vector<QWidget *> tabs,
               std::optional<std::vector<QWidget *>> actions = std::nullopt,
               QWidget *parent = nullptr);

    [[nodiscard]] QWidget *titleRow() const { return m_titleRow; }
    [[nodiscard]] QWidget *actionsRow() const { return m_actions; }
    [[nodiscard]] QScrollArea *tabsScroll() const { return m_tabsScroll; }
    [[nodiscard]] QWidget *tabsRow() const { return m_tabsRow; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_titleRow;
    QWidget *m_actions = nullptr;
    QScrollArea *m_tabsScroll = nullptr;
    QWidget *m_tabsRow;
};

} // namespace halvane::frame
