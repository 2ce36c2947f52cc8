#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace kestrum::ui_kit {

class PopupMenu;
class PopupMenuController;

struct KsDropdownItem
{
    QVariant value;
    QString label;
    // Shown by the kit's tooltip while the pointer rests on the item's menu row.
    std::optional<QString> tooltip;
};

struct KsDropdownOptions
{
    std::optional<QString> label;
    std::optional<QVariant> value;
    std::vector<KsDropdownItem> items;
    std::optional<QString> hint;
    std::optional<QString> errorText;
    std::optional<QString> helperText;
    bool enabled = true;
    bool readOnly = false;
    std::function<void(const QVariant &)> onChanged;
    bool dense = false;
    bool showLabel = false;
    KsDropdownSize size = KsDropdownSize::md;
};

// Look of a form dropdown in one state.
struct KsDropdownLook
{
    QColor fill;
    QColor border;
    double opacity = 1;

    [[nodiscard]] static KsDropdownLook of(bool enabled, bool readOnly, bool hasError, bool dark);
};

struct KsDropdownMetrics
{
    int height;
    int horizontalPadding;
    int chevronSize;

    [[nodiscard]] static KsDropdownMetrics of(KsDropdownSize size);
    [[nodiscard]] static const TextStyle &textStyle(KsDropdownSize size);
};

// The kit's typed single-choice form input: a compact box of four heights, or a labelled field
// (size unused). It keeps no value: a pick reports the value and the owner rebuilds. Disabled and
// read-only dropdowns do not open.
class KsDropdown final : public QWidget
{
    Q_OBJECT

public:
    explicit KsDropdown(KsDropdownOptions options, QWidget *parent = nullptr);

    [[nodiscard]] KsDropdownLook look() const;
    // The label of the first option carrying the value; none when no option does.
    [[nodiscard]] std::optional<QString> shownValue() const;
    // Whether the field is wide enough to draw its value whole (else it is cut with an ellipsis).
    [[nodiscard]] bool showsWholeValue() const;
    [[nodiscard]] bool canOpen() const { return m_options.enabled && !m_options.readOnly; }
    [[nodiscard]] QWidget *field() const { return m_field; }
    [[nodiscard]] QLabel *messageView() const { return m_message; }
    [[nodiscard]] PopupMenu *popupMenu() const { return m_popup; }
    [[nodiscard]] PopupMenuController *controller() const { return m_controller; }
    void pick(int index);

private:
    friend class KsDropdownField;

    KsDropdownOptions m_options;
    QWidget *m_field = nullptr;
    QLabel *m_message = nullptr;
    PopupMenu *m_popup = nullptr;
    PopupMenuController *m_controller = nullptr;
};

} // namespace kestrum::ui_kit
