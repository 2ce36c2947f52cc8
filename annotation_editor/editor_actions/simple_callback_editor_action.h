#pragma once

#include "annotation_editor/editor/editor_action_cubit.h"
#include "annotation_editor/editor_actions/editor_action_config.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace annotation_editor {

class SimpleCallbackEditorActionState final
    : public EditorActionStateOf<SimpleCallbackEditorActionState>
{
public:
    explicit SimpleCallbackEditorActionState(QString actionKey = {})
        : EditorActionStateOf(std::move(actionKey), true)
    {}

    bool activated = false;

    bool operator==(const SimpleCallbackEditorActionState &) const = default;
};

// An action whose trigger only asks its provider to run a callback: each trigger publishes
// `activated` true, then at once false.
class SimpleCallbackEditorActionCubit : public EditorActionCubit<SimpleCallbackEditorActionState>
{
public:
    SimpleCallbackEditorActionCubit(AvailabilityCheck availabilityCheck, QString actionKey,
                                    QObject *parent = nullptr);

    QCoro::Task<void> onTriggered() override;
};

// Opens the image editor's brightness and contrast controls; always offered.
class TransformImageColorsEditorActionCubit final : public SimpleCallbackEditorActionCubit
{
public:
    static constexpr auto kActionKey = "TransformImageColorsEditorActionCubit";

    explicit TransformImageColorsEditorActionCubit(QObject *parent = nullptr);

    // An icon button (sliders) with the tooltip "Brightness and contrast" above it.
    [[nodiscard]] static EditorActionConfig
    buildTransformImageColorEditorActionConfig(SimpleCallbackEditorActionCubit &cubit);
    // The same for the action provided at or above the context.
    [[nodiscard]] static EditorActionConfig
    buildTransformImageColorEditorActionConfig(const QObject *context);
};

// The polygon demo editor's "Next" button; always offered.
class DemoNextEditorActionCubit final : public SimpleCallbackEditorActionCubit
{
public:
    static constexpr auto kActionKey = "DemoNextEditorActionCubit";
    explicit DemoNextEditorActionCubit(QObject *parent = nullptr);
};

// The polygon demo editor's "Skip" button; always offered.
class DemoSkipEditorActionCubit final : public SimpleCallbackEditorActionCubit
{
public:
    static constexpr auto kActionKey = "DemoSkipEditorActionCubit";
    explicit DemoSkipEditorActionCubit(QObject *parent = nullptr);
};

// Creates a simple callback action for the widgets below its host, owns it (closed when the
// provider dies) and runs onActivated once per trigger. The action is provided to the tree
// under the class the factory makes (`Action::kProvidedKey` when it has one) and always as a
// SimpleCallbackEditorActionCubit under its action key.
class SimpleCallbackEditorActionCubitProvider final : public QObject
{
public:
    using Factory = std::function<std::unique_ptr<SimpleCallbackEditorActionCubit>(QWidget &host)>;

    SimpleCallbackEditorActionCubitProvider(QWidget &host, Factory factory,
                                            std::function<void()> onActivated);
    ~SimpleCallbackEditorActionCubitProvider() override;

    [[nodiscard]] SimpleCallbackEditorActionCubit &cubit() const { return *m_cubit; }

    // The action provided at or above the context under that key; null when none.
    [[nodiscard]] static SimpleCallbackEditorActionCubit *findAction(const QObject *context,
                                                                     const QString &actionKey);

private:
    void onState(const SimpleCallbackEditorActionState &state);

    std::unique_ptr<SimpleCallbackEditorActionCubit> m_cubit;
    std::function<void()> m_onActivated;
    bool m_lastActivated = false;
};

} // namespace annotation_editor
