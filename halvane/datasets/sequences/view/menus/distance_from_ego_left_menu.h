#pragma once

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLineEdit;

namespace annotation_editor {
class DistanceFromEgoRulerCubit;
}
namespace kestrum::ui_kit {
class KsTextField;
class UIKitWebDropdownIconButton;
class UIKitWebToolbarIconButton;
} // namespace kestrum::ui_kit

namespace halvane::sequences {

// The preset distances of "Quick add", in metres.
inline constexpr double kDistanceBarrierPresets[] = {75, 150, 200, 250};

// The number a custom distance text gives, when it is a number greater than 0.
[[nodiscard]] std::optional<double> parseCustomBarrierDistance(const QString &text);

// The barrier menu's entries over the ruler's state: the two switches, the barrier list (only
// with barriers), the presets and the custom distance input.
[[nodiscard]] std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
distanceBarrierMenuEntries(annotation_editor::DistanceFromEgoRulerCubit &ruler);

// The barrier rows: a dot in the barrier's colour (dim while inactive), the distance, an eye
// toggle and a remove button. It follows the ruler by itself, so an open menu stays current.
class DistanceBarrierListView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 32;
    static constexpr int kMaxHeight = 128;

    explicit DistanceBarrierListView(annotation_editor::DistanceFromEgoRulerCubit &ruler,
                                     QWidget *parent = nullptr);

private:
    void rebuild();

    annotation_editor::DistanceFromEgoRulerCubit &m_ruler;
    QWidget *m_rows = nullptr;
};

// The four preset buttons, green where a barrier of that distance exists.
class DistanceBarrierPresetsRow final : public QWidget
{
    Q_OBJECT

public:
    explicit DistanceBarrierPresetsRow(annotation_editor::DistanceFromEgoRulerCubit &ruler,
                                       QWidget *parent = nullptr);

    // Whether the preset of the distance shows as existing.
    [[nodiscard]] bool presetExists(double distance) const;

private:
    void rebuild();

    annotation_editor::DistanceFromEgoRulerCubit &m_ruler;
};

// The custom distance field and its add button, enabled only while the text is a number above 0.
class DistanceBarrierManualInput final : public QWidget
{
    Q_OBJECT

public:
    explicit DistanceBarrierManualInput(annotation_editor::DistanceFromEgoRulerCubit &ruler,
                                        QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *input() const;
    [[nodiscard]] kestrum::ui_kit::UIKitWebToolbarIconButton *addButton() const { return m_add; }

private:
    void textChanged(const QString &text);
    void add();

    annotation_editor::DistanceFromEgoRulerCubit &m_ruler;
    kestrum::ui_kit::KsTextField *m_field = nullptr;
    kestrum::ui_kit::UIKitWebToolbarIconButton *m_add = nullptr;
};

// The toolbar's distance barrier menu (240 wide).
class DistanceFromEgoLeftMenu final : public QWidget
{
    Q_OBJECT

public:
    explicit DistanceFromEgoLeftMenu(annotation_editor::DistanceFromEgoRulerCubit &ruler,
                                     QWidget *parent = nullptr);

    [[nodiscard]] kestrum::ui_kit::UIKitWebDropdownIconButton *button() const { return m_button; }

private:
    void refresh();

    annotation_editor::DistanceFromEgoRulerCubit &m_ruler;
    kestrum::ui_kit::UIKitWebDropdownIconButton *m_button = nullptr;
};

} // namespace halvane::sequences
