#pragma once

#include "halvane/shell/shell_services.h"

#include "kestrum_api/models/user.h"

#include <QToolButton>

#include <optional>

namespace halvane {

class RightPanelCubit;

// One row of the toolbar's help menu.
struct HelpMenuEntry
{
    enum class Kind {
        helpCenter,
        docs,
        supportChat,
        divider,
        shortcuts,
        bugReport,
        status,
        security
    };
    Kind kind;
    QString text;
    bool operator==(const HelpMenuEntry &) const = default;
};

// The help menu's rows for a user: coworkers (users with a coworker profile) also get the
// help center and the support chat.
[[nodiscard]] QList<HelpMenuEntry> helpMenuEntries(const std::optional<kestrum::api::User> &user,
                                                   const QWidget *context);

// The toolbar's help menu button.
class ToolbarHelpButton final : public QToolButton
{
    Q_OBJECT
public:
    explicit ToolbarHelpButton(ShellServices services, QWidget *parent = nullptr);

    // Runs the action of one row.
    void activate(const HelpMenuEntry &entry);

private:
    void rebuildMenu();

    ShellServices m_services;
};

// The toolbar's chat button that opens the support chat.
class ToolbarContactSupportButton final : public QToolButton
{
    Q_OBJECT
public:
    explicit ToolbarContactSupportButton(ShellServices services, QWidget *parent = nullptr);
};

// The toolbar's bug-report button: opens the bug report dialog.
class ToolbarBugReportButton final : public QToolButton
{
    Q_OBJECT
public:
    explicit ToolbarBugReportButton(ShellServices services, QWidget *parent = nullptr);
};

// The small opener of a closed right panel that pages put into their toolbar items: a
// "Side Panel" toggle while the panel is closed, nothing while it is open.
[[nodiscard]] QWidget *openRightPanelButton(RightPanelCubit &cubit);

} // namespace halvane
