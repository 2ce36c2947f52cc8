#pragma once

#include "kestrum_ui_kit/navigation/nav_item.h"

#include <QList>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace kestrum::ui_kit {

class UIKitAnimatedHoverGrid;

struct WebNavExpandedOptions
{
    QList<QWidget *> header; // taken over
    QList<NavItem> items;
    QList<NavItem> footerItems;
    std::optional<QString> footerText;
};

// The expanded left navigation panel: a 250 px column with header elements and a scrolling tree
// of entries above footer entries, a version line and the maker's notice, over a dot grid that
// glows around the pointer.
class UIKitWebNavExpanded final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebNavExpanded(WebNavExpandedOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QScrollArea *list() const { return m_list; }
    [[nodiscard]] QWidget *footer() const { return m_footer; }
    [[nodiscard]] UIKitAnimatedHoverGrid *grid() const { return m_grid; }
    [[nodiscard]] QStringList footerTexts() const;

    static constexpr int kWidth = 250;
    static const QString &noticeLine();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollArea *m_list = nullptr;
    QWidget *m_footer = nullptr;
    QWidget *m_column = nullptr;
    UIKitAnimatedHoverGrid *m_grid = nullptr;
};

} // namespace kestrum::ui_kit
