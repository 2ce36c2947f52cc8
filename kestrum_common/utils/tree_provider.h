#pragma once

#include <QObject>
#include <QVariant>

#include <stdexcept>

namespace kestrum::common {

// Places an instance on an object so that code anywhere below it in the object tree finds it
// (the nearest provider wins). The owner must not outlive the instance's use.
template <typename T> void provideToTree(QObject &owner, T *instance)
{
    owner.setProperty(T::kProvidedKey, QVariant::fromValue(static_cast<void *>(instance)));
}

// The nearest provided instance at or above the context, nullptr when none.
template <typename T> [[nodiscard]] T *findProvided(const QObject *context)
{
    for (const QObject *object = context; object != nullptr; object = object->parent()) {
        const QVariant value = object->property(T::kProvidedKey);
        if (value.isValid()) {
            return static_cast<T *>(value.value<void *>());
        }
    }
    return nullptr;
}

// As findProvided, but a missing provider is a programming error.
template <typename T> [[nodiscard]] T &requireProvided(const QObject *context)
{
    T *found = findProvided<T>(context);
    if (found == nullptr) {
        throw std::logic_error(std::string("No provider above the context for ") + T::kProvidedKey);
    }
    return *found;
}

} // namespace kestrum::common
