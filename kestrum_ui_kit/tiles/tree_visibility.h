#pragma once

namespace kestrum::ui_kit {

// Whether a tree row has a visibility concept: none shows no action buttons; hide dims the row
// and keeps its eye button visible.
enum class TreeVisibility { none, show, hide };

} // namespace kestrum::ui_kit
