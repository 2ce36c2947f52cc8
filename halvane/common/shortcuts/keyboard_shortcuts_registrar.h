#pragma once

#include "halvane/common/shortcuts/keyboard_shortcuts.h"

#include <QPointer>
#include <QWidget>

namespace halvane {

class KeyboardShortcutsCubit;

// Registers a view's shortcut context with its page's shortcut holder while it exists.
// Without a holder (a view shown outside a page frame) it does nothing. Shows its child
// unchanged.
class KeyboardShortcutsRegistrar final : public QWidget
{
    Q_OBJECT

public:
    KeyboardShortcutsRegistrar(KeyboardShortcutsCubit *cubit, KeyboardShortcutsContext context,
                               QWidget *child = nullptr, QWidget *parent = nullptr);
    ~KeyboardShortcutsRegistrar() override;

    // A different name moves the registration; only different groups change nothing (the
    // holder keeps the groups registered first).
    void setContext(KeyboardShortcutsContext context);
    [[nodiscard]] const KeyboardShortcutsContext &context() const { return m_context; }

private:
    QPointer<KeyboardShortcutsCubit> m_cubit;
    KeyboardShortcutsContext m_context;
};

} // namespace halvane
