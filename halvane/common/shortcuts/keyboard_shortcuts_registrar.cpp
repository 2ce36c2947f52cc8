#include "halvane/common/shortcuts/keyboard_shortcuts_registrar.h"

#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"

#include <QVBoxLayout>

namespace halvane {

KeyboardShortcutsRegistrar::KeyboardShortcutsRegistrar(KeyboardShortcutsCubit *cubit,
                                                       KeyboardShortcutsContext context,
                                                       QWidget *child, QWidget *parent)
    : QWidget(parent), m_cubit(cubit), m_context(std::move(context))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    if (m_cubit)
        m_cubit->registerContext(m_context);
}

KeyboardShortcutsRegistrar::~KeyboardShortcutsRegistrar()
{
    if (m_cubit)
        m_cubit->unregisterContext(m_context.name);
}

void KeyboardShortcutsRegistrar::setContext(KeyboardShortcutsContext context)
{
    const bool renamed = context.name != m_context.name;
    const QString oldName = m_context.name;
    m_context = std::move(context);
    if (!renamed || !m_cubit)
        return;
    m_cubit->unregisterContext(oldName);
    m_cubit->registerContext(m_context);
}

} // namespace halvane
