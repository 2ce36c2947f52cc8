#include "halvane/datasets/sequences/view/navigation/sequence_shortcuts_help.h"

#include "halvane/i18n/s.h"

namespace halvane::sequences {

namespace {

// Font Awesome code points of the group icons.
constexpr char32_t kShortcutsHelpFilmIcon = 0xF008;
constexpr char32_t kShortcutsHelpEyeIcon = 0xF06E;

KeyboardShortcut shortcutsHelpSingle(QString description, QString key)
{
    return KeyboardShortcut::single(std::move(description), ShortcutKey::text(std::move(key)));
}

} // namespace

KeyboardShortcutsContext sequenceViewerShortcutsContext(const S &texts)
{
    KeyboardShortcutGroup frames{
        texts.sequenceViewer_shortcuts_framesGroup(),
        kShortcutsHelpFilmIcon,
        {shortcutsHelpSingle(texts.sequenceViewer_shortcuts_previousFrame(), QStringLiteral(",")),
         shortcutsHelpSingle(texts.sequenceViewer_shortcuts_nextFrame(), QStringLiteral(".")),
         shortcutsHelpSingle(texts.sequenceViewer_shortcuts_holdToPlay(), QStringLiteral(".")),
         shortcutsHelpSingle(texts.sequenceViewer_shortcuts_jumpToFrame(), QStringLiteral("G"))}};
    KeyboardShortcutGroup view{
        texts.sequenceViewer_shortcuts_viewGroup(),
        kShortcutsHelpEyeIcon,
        {shortcutsHelpSingle(texts.sequenceViewer_shortcuts_visualizationMode(),
                             QStringLiteral("1-6")),
         shortcutsHelpSingle(texts.sequenceViewer_shortcuts_focusSelectedCuboid(),
                             QStringLiteral("T")),
         shortcutsHelpSingle(texts.sequenceViewer_shortcuts_toggleCuboidCameraFocus(),
                             QStringLiteral("F")),
         shortcutsHelpSingle(texts.sequenceViewer_shortcuts_pinRay(), QStringLiteral("R")),
         KeyboardShortcut::withModifier(texts.sequenceViewer_shortcuts_clearRays(),
                                        ShortcutKey::text(QStringLiteral("R")))}};
    return {texts.sequenceViewer_shortcuts_context(), {std::move(frames), std::move(view)}};
}

} // namespace halvane::sequences
