#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <algorithm>

namespace annotation_editor {

Editor3dContentInteractionsCubit::Editor3dContentInteractionsCubit(QObject *parent)
    : Cubit(Editor3dContentInteractionsCubitState{}, parent)
{}

void Editor3dContentInteractionsCubit::replaceCuboidsInteractionSubjects(
    const InteractionSubjects &objects)
{
    auto next = state();
    next.cuboidsInteractionSubjects = std::make_shared<InteractionSubjects>(objects);
    emit(std::move(next));
}

void Editor3dContentInteractionsCubit::replacePolylinesInteractionSubjects(
    const InteractionSubjects &objects)
{
    auto next = state();
    next.polylinesInteractionSubjects = std::make_shared<InteractionSubjects>(objects);
    emit(std::move(next));
}

void Editor3dContentInteractionsCubit::replacePolyline3dInteractionSubjects(
    const InteractionSubjects &objects)
{
    auto next = state();
    next.polyline3dInteractionSubjects = std::make_shared<InteractionSubjects>(objects);
    emit(std::move(next));
}

void Editor3dContentInteractionsCubit::updateHandlesInteractionSubjects(
    const InteractionSubjects &added, const InteractionSubjects &removed)
{
    auto handles = std::make_shared<InteractionSubjects>(*state().handlesInteractionSubjects);
    for (const auto &object : removed) {
        const auto found = std::find(handles->begin(), handles->end(), object);
        if (found == handles->end()) {
            kestrum::telemetry::debugPrintException(
                QStringLiteral("Removing interaction subject that was not previously added"));
            continue;
        }
        handles->erase(found);
    }
    handles->insert(handles->end(), added.begin(), added.end());
    auto next = state();
    next.handlesInteractionSubjects = std::move(handles);
    emit(std::move(next));
}

} // namespace annotation_editor
