#pragma once

#include "halvane/common/utils/debouncer.h"
#include "halvane/frame/frame_environment.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QHBoxLayout;

namespace kestrum::core {
class Clock;
}

namespace halvane {
class ToolbarCenterProjectCubit;
struct ToolbarRightProjectBuilderState;
} // namespace halvane

namespace halvane::frame {

// The project pages' toolbar centre: status, owner, "Projects" link and the title, editable
// unless view-only. An edit is applied 400 ms after the last keystroke; a title with any
// white space (or none at all) is marked invalid with a red border.
class ToolbarCenterProjectBuilder final : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTitleDebounce{400};

    ToolbarCenterProjectBuilder(const FrameEnvironment &env, ProfilePath owner,
                                ToolbarCenterProjectCubit *cubit, kestrum::core::Clock &clock,
                                QWidget *parent = nullptr);
    ~ToolbarCenterProjectBuilder() override;

    [[nodiscard]] QLineEdit *titleField() const { return m_field; }
    [[nodiscard]] kestrum::ui_kit::UIKitStatus shownStatus() const { return m_status; }
    // The service's project status as the kit's status (exact words); an unknown word counts as
    // active.
    [[nodiscard]] static kestrum::ui_kit::UIKitStatus statusFromWord(const QString &word);

private:
    void rebuild();
    void rebuildContent();
    void applyValidity(bool valid);

    FrameEnvironment m_env;
    ProfilePath m_owner;
    QPointer<ToolbarCenterProjectCubit> m_cubit;
    Debouncer m_debouncer;
    QHBoxLayout *m_row;
    QLineEdit *m_field = nullptr;
    kestrum::ui_kit::UIKitStatus m_status = kestrum::ui_kit::UIKitStatus::none;
};

// The project pages' toolbar right side: the save state and Publish on the editing pages,
// or only the Price Estimate button (while the staff switch is on) on the published view.
class ToolbarRightProjectBuilder final : public QWidget
{
    Q_OBJECT

public:
    using StateSource = std::function<ToolbarRightProjectBuilderState()>;

    // `state` reads the page's holder; call refresh() on each of its states (the holder's
    // type depends on the page's production line).
    ToolbarRightProjectBuilder(const FrameEnvironment &env, std::function<void()> onPublish,
                               std::function<void()> onPriceEstimate, StateSource state,
                               QWidget *parent = nullptr);

    void refresh();
    // The save state's label, or nothing (before the first save).
    [[nodiscard]] static std::optional<QString> saveLabel(const QWidget *context,
                                                          const ToolbarRightProjectBuilderState &s);
    [[nodiscard]] static bool publishEnabled(const ToolbarRightProjectBuilderState &state);

private:
    FrameEnvironment m_env;
    std::function<void()> m_onPublish;
    std::function<void()> m_onPriceEstimate;
    StateSource m_state;
    QHBoxLayout *m_row;
};

} // namespace halvane::frame
