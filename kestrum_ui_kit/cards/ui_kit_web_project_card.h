#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitWebPortraitBaseCard;
class UIKitWebTextButton;
class UIKitWebToolbarIconButtonWithMenu;

enum class UIKitWebProjectCardType { grid };

struct ProjectCardOptions
{
    std::function<void()> onTap;
    std::function<void()> onDelete;
    QString name;
    std::optional<QString> label;
    UIKitIcon labelIcon;
    QString description;
    UIKitWebProjectCardType type = UIKitWebProjectCardType::grid;
    QWidget *preview = nullptr; // taken over
    bool hideMenu = false;
    UIKitStatus status = UIKitStatus::none;
    bool starred = false;
    std::function<void()> onStarTap;
    std::function<QWidget *(QWidget *parent)> leadingBuilder;
};

// The portrait card of one project: preview, visibility chip, status, name with the owner, a star
// and the project menu. A single tap selects it, a double tap (or a press on the name) opens it.
class UIKitWebProjectCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebProjectCard(ProjectCardOptions options, QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebPortraitBaseCard *card() const { return m_card; }
    [[nodiscard]] UIKitWebTextButton *nameButton() const { return m_name; }
    [[nodiscard]] UIKitWebToolbarIconButtonWithMenu *menuButton() const { return m_menu; }
    [[nodiscard]] QStringList menuLabels() const { return m_menuLabels; }

private:
    UIKitWebPortraitBaseCard *m_card = nullptr;
    UIKitWebTextButton *m_name = nullptr;
    UIKitWebToolbarIconButtonWithMenu *m_menu = nullptr;
    QStringList m_menuLabels;
};

} // namespace kestrum::ui_kit
