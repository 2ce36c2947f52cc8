#pragma once

#include <QList>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

struct UIKitWebToggleItemsListItem
{
    QString title;
    std::function<void()> onTap;
    QWidget *leading = nullptr; // taken over by the row that shows it
};

struct WebToggleItemsListOptions
{
    QList<UIKitWebToggleItemsListItem> items;
    int collapsedCount = 5;
    QString showMoreLabel;
    QString showLessLabel;
    std::function<QWidget *(const UIKitWebToggleItemsListItem &, QWidget *parent)> itemBuilder;
};

// A list of linked items that shows only the first five until the user asks for all; the link
// appears once the list holds five items or more.
class UIKitWebToggleItemsList final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebToggleItemsList(WebToggleItemsListOptions options, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] int shownCount() const { return m_shown; }
    // Empty when there is no link.
    [[nodiscard]] QString linkLabel() const;
    void toggle();

private:
    void rebuild();

    WebToggleItemsListOptions m_options;
    bool m_expanded = false;
    int m_shown = 0;
};

} // namespace kestrum::ui_kit
