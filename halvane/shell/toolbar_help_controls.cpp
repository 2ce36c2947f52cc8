#include "halvane/shell/toolbar_help_controls.h"

#include "halvane/frame/frame_environment.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/routing/navigation.h"
#include "halvane/routing/route_paths.h"
#include "halvane/shell/bug_report_dialog.h"
#include "halvane/shell/page_frame_demo_pages.h"
#include "halvane/users/current_user_bloc.h"

#include <QMenu>

namespace halvane {

namespace {

std::optional<kestrum::api::User> userOf(const ShellServices &services)
{
    return services.currentUser ? services.currentUser->state().currentUser() : std::nullopt;
}

void openUrl(const ShellServices &services, const QUrl &url)
{
    if (services.openExternalUrl && url.isValid() && !url.isEmpty())
        services.openExternalUrl(url);
}

} // namespace

QList<HelpMenuEntry> helpMenuEntries(const std::optional<kestrum::api::User> &user,
                                     const QWidget *context)
{
    using Kind = HelpMenuEntry::Kind;
    const S s = textsFor(context);
    const bool coworker = user && user->coworkerProfile;
    QList<HelpMenuEntry> entries;
    if (coworker)
        entries.append({Kind::helpCenter, QStringLiteral("Help Center")});
    entries.append({Kind::docs, s.helpButtonItemsSupportGuide()});
    if (coworker)
        entries.append({Kind::supportChat, s.helpButtonItemsSendMessage()});
    entries.append({Kind::divider, QString()});
    entries.append({Kind::shortcuts, s.helpButtonItemsKeyboardShortcuts()});
    entries.append({Kind::bugReport, s.helpButtonItemsBugReport()});
    entries.append({Kind::divider, QString()});
    entries.append({Kind::status, QStringLiteral("Status")});
    entries.append({Kind::security, QStringLiteral("Security")});
    return entries;
}

ToolbarHelpButton::ToolbarHelpButton(ShellServices services, QWidget *parent)
    : QToolButton(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("hv-toolbar-help-button"));
    setText(QStringLiteral("?"));
    setPopupMode(QToolButton::InstantPopup);
    setMenu(new QMenu(this));
    connect(menu(), &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
    rebuildMenu();
}

void ToolbarHelpButton::rebuildMenu()
{
    menu()->clear();
    for (const HelpMenuEntry &entry : helpMenuEntries(userOf(m_services), this)) {
        if (entry.kind == HelpMenuEntry::Kind::divider) {
            menu()->addSeparator();
            continue;
        }
        menu()->addAction(entry.text, this, [this, entry] { activate(entry); });
    }
}

void ToolbarHelpButton::activate(const HelpMenuEntry &entry)
{
    using Kind = HelpMenuEntry::Kind;
    switch (entry.kind) {
    case Kind::helpCenter: {
        const auto user = userOf(m_services);
        Navigation *navigation = Navigation::of(this);
        if (!user || !navigation)
            return;
        const QString handle = user->handle.value_or(user->username.value_or(QString()));
        if (!handle.isEmpty())
            navigation->go(HelpCenterPath(ProfilePath(handle)));
        return;
    }
    case Kind::docs:
        openUrl(m_services, m_services.docsUrl);
        return;
    case Kind::supportChat:
        if (m_services.openSupportChat)
            m_services.openSupportChat(this);
        return;
    case Kind::shortcuts:
        if (m_services.openKeyboardShortcutsHelp)
            m_services.openKeyboardShortcutsHelp(this);
        return;
    case Kind::bugReport:
        if (m_services.swagger)
            BugReportDialog::show(*m_services.swagger, this);
        return;
    case Kind::status:
        openUrl(m_services, m_services.statusUrl);
        return;
    case Kind::security:
        openUrl(m_services, m_services.securityUrl);
        return;
    case Kind::divider:
        return;
    }
}

ToolbarContactSupportButton::ToolbarContactSupportButton(ShellServices services, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("hv-toolbar-contact-support-button"));
    setText(QStringLiteral("\U0001F4AC"));
    setToolTip(textsFor(parent ? parent : this).pageFrame_supportButton_tooltip());
    connect(this, &QToolButton::clicked, this, [this, open = services.openSupportChat] {
        if (open)
            open(this);
    });
}

ToolbarBugReportButton::ToolbarBugReportButton(ShellServices services, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("hv-toolbar-bug-report-button"));
    setText(QStringLiteral("\U0001F41E"));
    setToolTip(textsFor(parent ? parent : this).helpButtonItemsBugReport());
    connect(this, &QToolButton::clicked, this, [this, swagger = services.swagger] {
        if (swagger)
            BugReportDialog::show(*swagger, this);
    });
}

QWidget *openRightPanelButton(RightPanelCubit &cubit)
{
    auto *button =
        new RightPanelOpenButton(cubit, QString(), QStringLiteral("hv-toolbar-open-right-panel"));
    button->setToolTip(QStringLiteral("Side Panel"));
    return button;
}

} // namespace halvane
