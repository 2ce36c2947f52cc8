#pragma once

#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state_managers.h"

#include <kestrum_core/state/state_holder.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace halvane::sequences {

// Carries a typed part of the viewer (a scene manager, a loader, a cached loader) through the
// viewer's owned-part fields, so that the views below find it by its exact type. An owning
// box closes the part when it is a state holder, runs its release action and deletes it when
// the box goes; a shared box holds one share of a part that views below keep shares of too
// (an editor listener the editor screens hold); a referring box only points at a part another
// owner keeps (and reads as absent once that owner deleted it, for QObject parts).
class SequenceViewerPartBox final : public QObject
{
    Q_OBJECT

public:
    ~SequenceViewerPartBox() override;

    // `release` runs on the part before it is deleted (a scene manager's dispose()).
    template <typename T>
    [[nodiscard]] static std::unique_ptr<SequenceViewerPartBox>
    owning(std::unique_ptr<T> part, std::function<void(T &)> release = {})
    {
        auto box = std::unique_ptr<SequenceViewerPartBox>(new SequenceViewerPartBox(typeid(T)));
        T *raw = part.release();
        box->m_object = raw;
        box->m_drop = [raw, release = std::move(release)] {
            if constexpr (std::is_base_of_v<kestrum::core::StateHolder, T>)
                raw->close();
            if (release)
                release(*raw);
            delete raw;
        };
        return box;
    }

    // The part lives until the box and every other share of it are gone.
    template <typename T>
    [[nodiscard]] static std::unique_ptr<SequenceViewerPartBox> shared(std::shared_ptr<T> part)
    {
        auto box = std::unique_ptr<SequenceViewerPartBox>(new SequenceViewerPartBox(typeid(T)));
        box->m_object = part.get();
        box->m_share = std::move(part);
        return box;
    }

    template <typename T>
    [[nodiscard]] static std::unique_ptr<SequenceViewerPartBox> referring(T &part)
    {
        auto box = std::unique_ptr<SequenceViewerPartBox>(new SequenceViewerPartBox(typeid(T)));
        box->m_object = &part;
        if constexpr (std::is_base_of_v<QObject, T>) {
            box->m_guard = &part;
            box->m_guarded = true;
        }
        return box;
    }

    template <typename T> [[nodiscard]] T *as() const
    {
        if (m_type != std::type_index(typeid(T)) || !alive())
            return nullptr;
        return static_cast<T *>(m_object);
    }

    // A share of a part of exactly T made by shared(); null for any other box.
    template <typename T> [[nodiscard]] std::shared_ptr<T> shareAs() const
    {
        if (m_type != std::type_index(typeid(T)) || !m_share)
            return nullptr;
        return std::shared_ptr<T>(m_share, static_cast<T *>(m_object));
    }

    [[nodiscard]] bool owns() const { return static_cast<bool>(m_drop) || m_share != nullptr; }

private:
    explicit SequenceViewerPartBox(std::type_index type) : m_type(type) {}
    [[nodiscard]] bool alive() const;

    std::type_index m_type;
    void *m_object = nullptr;
    std::function<void()> m_drop;
    std::shared_ptr<void> m_share;
    // Set for referred QObject parts: a part deleted by its owner reads as absent.
    QPointer<QObject> m_guard;
    bool m_guarded = false;
};

// What a box of exactly T behind an owned-part field carries; null when the field is empty,
// not a box, or a box of another type.
template <typename T> [[nodiscard]] T *sequenceViewerPart(const SequenceViewerOwnedPart &part)
{
    if (auto *box = qobject_cast<SequenceViewerPartBox *>(part.get()))
        return box->as<T>();
    return nullptr;
}

// A share of the part behind an owned-part field that a shared box of exactly T carries; null
// otherwise.
template <typename T>
[[nodiscard]] std::shared_ptr<T> sequenceViewerSharedPart(const SequenceViewerOwnedPart &part)
{
    if (auto *box = qobject_cast<SequenceViewerPartBox *>(part.get()))
        return box->shareAs<T>();
    return nullptr;
}

} // namespace halvane::sequences
