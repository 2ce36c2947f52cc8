#include "annotation_editor/editor_actions/simple_callback_editor_action.h"

#include "annotation_editor/editor/chrome/editor_layout_presentation.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QVariant>
#include <QWidget>

#include <stdexcept>

namespace annotation_editor {
namespace {

constexpr char32_t kSlidersGlyph = 0xF1DE;

bool simpleActionAlwaysAvailable(const EditorCubitState &)
{
    return true;
}

QByteArray simpleActionTreeKey(const QString &actionKey)
{
    return QByteArrayLiteral("annotation_editor.SimpleCallbackEditorAction.") + actionKey.toUtf8();
}

} // namespace

SimpleCallbackEditorActionCubit::SimpleCallbackEditorActionCubit(
    AvailabilityCheck availabilityCheck, QString actionKey, QObject *parent)
    : EditorActionCubit(SimpleCallbackEditorActionState(std::move(actionKey)),
                        std::move(availabilityCheck), parent)
{}

QCoro::Task<void> SimpleCallbackEditorActionCubit::onTriggered()
{
    auto next = state();
    next.activated = true;
    emit(next);
    next.activated = false;
    emit(std::move(next));
    co_return;
}

TransformImageColorsEditorActionCubit::TransformImageColorsEditorActionCubit(QObject *parent)
    : SimpleCallbackEditorActionCubit(simpleActionAlwaysAvailable, kActionKey, parent)
{}

EditorActionConfig
TransformImageColorsEditorActionCubit::buildTransformImageColorEditorActionConfig(
    SimpleCallbackEditorActionCubit &cubit)
{
    return EditorActionConfig::of<SimpleCallbackEditorActionState>(
        cubit, [](const SimpleCallbackEditorActionState &) {
            auto presentation = std::make_shared<IconButtonPresentation>(EditorIcon{kSlidersGlyph});
            presentation->tooltip =
                EditorLayoutElementTooltipInfo{QStringLiteral("Brightness and contrast"), false};
            return std::make_shared<const EditorActionEditorLayoutElement>(
                QString::fromLatin1(kActionKey), presentation);
        });
}

EditorActionConfig
TransformImageColorsEditorActionCubit::buildTransformImageColorEditorActionConfig(
    const QObject *context)
{
    auto *cubit = SimpleCallbackEditorActionCubitProvider::findAction(
        context, QString::fromLatin1(kActionKey));
    if (!cubit)
        throw std::logic_error(
            "No provider above the context for TransformImageColorsEditorActionCubit");
    return buildTransformImageColorEditorActionConfig(*cubit);
}

DemoNextEditorActionCubit::DemoNextEditorActionCubit(QObject *parent)
    : SimpleCallbackEditorActionCubit(simpleActionAlwaysAvailable, kActionKey, parent)
{}

DemoSkipEditorActionCubit::DemoSkipEditorActionCubit(QObject *parent)
    : SimpleCallbackEditorActionCubit(simpleActionAlwaysAvailable, kActionKey, parent)
{}

SimpleCallbackEditorActionCubitProvider::SimpleCallbackEditorActionCubitProvider(
    QWidget &host, Factory factory, std::function<void()> onActivated)
    : QObject(&host), m_cubit(factory(host)), m_onActivated(std::move(onActivated)),
      m_lastActivated(m_cubit->state().activated)
{
    host.setProperty(simpleActionTreeKey(m_cubit->state().actionKey).constData(),
                     QVariant::fromValue(static_cast<void *>(m_cubit.get())));
    m_cubit->listen(this, [this](const SimpleCallbackEditorActionState &state) { onState(state); });
}

SimpleCallbackEditorActionCubitProvider::~SimpleCallbackEditorActionCubitProvider()
{
    if (auto *host = parent())
        host->setProperty(simpleActionTreeKey(m_cubit->state().actionKey).constData(), QVariant());
    m_cubit->close();
}

SimpleCallbackEditorActionCubit *
SimpleCallbackEditorActionCubitProvider::findAction(const QObject *context,
                                                    const QString &actionKey)
{
    const QByteArray key = simpleActionTreeKey(actionKey);
    for (const QObject *object = context; object != nullptr; object = object->parent()) {
        const QVariant value = object->property(key.constData());
        if (value.isValid())
            return static_cast<SimpleCallbackEditorActionCubit *>(value.value<void *>());
    }
    return nullptr;
}

void SimpleCallbackEditorActionCubitProvider::onState(const SimpleCallbackEditorActionState &state)
{
    const bool starts = state.activated && !m_lastActivated;
    m_lastActivated = state.activated;
    if (!starts || !m_onActivated)
        return;
    try {
        m_onActivated();
    } catch (...) {
        kestrum::telemetry::debugPrintException(std::current_exception());
    }
}

} // namespace annotation_editor
