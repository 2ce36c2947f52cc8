#pragma once

#include "kestrum_core/state/cubit.h"

#include <memory>
#include <vector>

namespace scene {
class Object3D;
}

namespace annotation_editor {

using InteractionSubjects = std::vector<std::shared_ptr<scene::Object3D>>;
using InteractionSubjectsPtr = std::shared_ptr<const InteractionSubjects>;

// Which 3D objects may be touched, per kind. Lists compare by identity, so that every newly
// published list makes a new state even when it holds the same objects.
struct Editor3dContentInteractionsCubitState
{
    InteractionSubjectsPtr handlesInteractionSubjects = std::make_shared<InteractionSubjects>();
    InteractionSubjectsPtr cuboidsInteractionSubjects = std::make_shared<InteractionSubjects>();
    InteractionSubjectsPtr polylinesInteractionSubjects = std::make_shared<InteractionSubjects>();
    InteractionSubjectsPtr polyline3dInteractionSubjects = std::make_shared<InteractionSubjects>();

    bool operator==(const Editor3dContentInteractionsCubitState &) const = default;
};

// Published by the scene's mesh managers when their touchable objects change; read by the
// content interactions watcher. One per 3D viewer host.
class Editor3dContentInteractionsCubit final
    : public kestrum::core::Cubit<Editor3dContentInteractionsCubitState>
{
public:
    explicit Editor3dContentInteractionsCubit(QObject *parent = nullptr);

    void replaceCuboidsInteractionSubjects(const InteractionSubjects &objects);
    void replacePolylinesInteractionSubjects(const InteractionSubjects &objects);
    void replacePolyline3dInteractionSubjects(const InteractionSubjects &objects);
    // Removes the first occurrence of each removed object (an object that is not there is
    // reported and skipped), then appends the added ones.
    void updateHandlesInteractionSubjects(const InteractionSubjects &added,
                                          const InteractionSubjects &removed);
};

} // namespace annotation_editor
