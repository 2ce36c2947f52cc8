#pragma once

#include "halvane/common/shortcuts/keyboard_shortcuts.h"

#include <QPointer>
#include <QWidget>

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace halvane {
class KeyboardShortcutsCubit;
}

namespace halvane::frame {

// The list of every shortcut that applies on the page: the general group and the groups of
// the contexts registered with the page's shortcut holder, following it while open.
class KeyboardShortcutsHelpDialog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kRouteName = "KeyboardShortcutsHelpDialog";

    KeyboardShortcutsHelpDialog(KeyboardShortcutsCubit *cubit, QWidget *parent = nullptr);

    // Opens the dialog over the context's window (a route named kRouteName). The holder is
    // not owned. Nothing happens without a holder.
    static kestrum::ui_kit::KsDialogRoute *show(const QWidget *context,
                                                KeyboardShortcutsCubit *cubit);
    // Whether the topmost open dialog route of the context's window is this dialog.
    [[nodiscard]] static bool isShownAlready(const QWidget *context);
    // Closes the topmost open dialog route of the context's window.
    static void popTopRoute(const QWidget *context);

    // G x 50 + S x 44 + 80, at least 300 and at most 0.8 of the screen; on a screen so low
    // that 0.8 of it is under 300, at most the whole screen height.
    [[nodiscard]] static double dialogHeight(int groups, int shortcuts, double screenHeight);
    [[nodiscard]] static double dialogHeight(const std::vector<KeyboardShortcutGroup> &groups,
                                             double screenHeight);
    // The smallest width of a key badge: "Space" 60; text of 1, 2, 3+ characters 32, 36, 48;
    // glyphs 32.
    [[nodiscard]] static int badgeMinWidth(const ShortcutKey &key);

    void rebuild();

private:
    QPointer<KeyboardShortcutsCubit> m_cubit;
    QWidget *m_body = nullptr;
};

// The badge of one key.
class KeyBadge final : public QWidget
{
    Q_OBJECT

public:
    explicit KeyBadge(ShortcutKey key, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShortcutKey m_key;
};

} // namespace halvane::frame
