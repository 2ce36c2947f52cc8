#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kestrum::ui_kit {

class UIKitAnimationController;

struct BaseExpansionTileOptions
{
    QWidget *title = nullptr;                       // header content (taken over)
    std::function<void(bool)> onExpansionChanged;   // told the new state after each toggle
    QList<QWidget *> children;                      // shown when expanded (taken over)
    QWidget *leading = nullptr;                     // replaces the chevron (taken over)
    std::optional<bool> isExpanded;                 // state requested by the owner
    bool initiallyExpanded = false;                 // used when the page storage has nothing
    bool maintainState = true;                      // collapsed children stay alive, hidden
    std::optional<QColor> backgroundColor;          // when expanded
    std::optional<QColor> collapsedBackgroundColor; // when collapsed
    std::optional<QColor> textColor;
    std::optional<QColor> collapsedTextColor;
    std::optional<QColor> iconColor;
    std::optional<QColor> collapsedIconColor;
    // Key of the open flag in the page storage; empty: the object name; both empty: not kept.
    QString storageKey;
};

// A compact header row that opens and closes its children with a 200 ms height animation and a
// chevron pointing right when closed and down when open. It can be driven from outside
// (setRequestedExpanded), keeps its children alive while closed and remembers its state in the
// page storage, so a rebuilt tile comes back as it was left.
class BaseExpansionTile final : public QWidget
{
    Q_OBJECT

public:
    explicit BaseExpansionTile(BaseExpansionTileOptions options, QWidget *parent = nullptr);
    ~BaseExpansionTile() override;

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    // 0 closed .. 1 open (the children's height factor, ease-in).
    [[nodiscard]] double heightFactor() const;
    // 0.75 closed (pointing right) .. 1.0 open (pointing down).
    [[nodiscard]] double chevronTurns() const;
    [[nodiscard]] bool hasChevron() const { return m_options.leading == nullptr; }
    [[nodiscard]] bool childrenHidden() const;
    [[nodiscard]] QColor currentHeaderColor() const;
    [[nodiscard]] QColor currentIconColor() const;
    [[nodiscard]] QColor currentBackgroundColor() const;
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] QWidget *childrenArea() const { return m_childrenArea; }

    // A new owner request: when set and different from the current state, the tile toggles
    // once after the current event (as a tap would); none or the same value does nothing.
    void setRequestedExpanded(std::optional<bool> isExpanded);
    void setBackgroundColors(std::optional<QColor> expanded, std::optional<QColor> collapsed);
    // Flips the state as a tap on the header does.
    void toggle();

    static constexpr int kAnimationMs = 200;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restoreState();
    void applyProgress();
    [[nodiscard]] QString storageKey() const;

    BaseExpansionTileOptions m_options;
    UIKitAnimationController *m_controller;
    QWidget *m_header = nullptr;
    QWidget *m_chevron = nullptr;
    QWidget *m_childrenArea = nullptr;
    QVBoxLayout *m_childrenLayout = nullptr;
    bool m_expanded = false;
    bool m_restored = false;
    bool m_pressed = false;
};

} // namespace kestrum::ui_kit
