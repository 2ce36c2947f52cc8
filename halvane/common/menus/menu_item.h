#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvane {

template <typename T> class MenuItem;

template <typename T> using MenuItemPtr = std::shared_ptr<const MenuItem<T>>;

// Maps an item to its replacement; applied bottom-up by deepCopy.
template <typename T>
using MenuItemTransformation = std::function<MenuItemPtr<T>(const MenuItemPtr<T> &)>;

template <typename T> MenuItemPtr<T> noOpMenuItemTransformation(const MenuItemPtr<T> &item)
{
    return item;
}

// One entry of a side menu tree, identified by an id of the menu's enumeration. Items are
// immutable; changes rebuild the tree. Equality covers id and isActive, then the fields of
// the concrete kind.
template <typename T> class MenuItem
{
public:
    MenuItem(T id, bool isActive) : m_id(id), m_isActive(isActive) {}
    virtual ~MenuItem() = default;

    [[nodiscard]] T id() const { return m_id; }
    [[nodiscard]] bool isActive() const { return m_isActive; }

    // The same item with isActive replaced.
    [[nodiscard]] virtual MenuItemPtr<T> withActive(bool isActive) const = 0;
    // The transformation applied to a copy; groups first deep-copy their children.
    [[nodiscard]] virtual MenuItemPtr<T>
    deepCopy(const MenuItemTransformation<T> &transformation) const = 0;

    [[nodiscard]] bool operator==(const MenuItem &other) const
    {
        return m_id == other.m_id && m_isActive == other.m_isActive && sameKindAndFields(other);
    }

protected:
    [[nodiscard]] virtual bool sameKindAndFields(const MenuItem &other) const = 0;

private:
    T m_id;
    bool m_isActive;
};

template <typename T>
bool sameMenuItems(const std::vector<MenuItemPtr<T>> &a, const std::vector<MenuItemPtr<T>> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (!a[i] || !b[i] || !(*a[i] == *b[i]))
            return false;
    }
    return true;
}

// A leaf with nothing more than id and active flag.
template <typename T> class SimpleMenuItem final : public MenuItem<T>
{
public:
    explicit SimpleMenuItem(T id, bool isActive = false) : MenuItem<T>(id, isActive) {}

    [[nodiscard]] std::shared_ptr<const SimpleMenuItem>
    copyWith(std::optional<bool> isActive = {}) const
    {
        return std::make_shared<SimpleMenuItem>(this->id(), isActive.value_or(this->isActive()));
    }
    MenuItemPtr<T> withActive(bool isActive) const override { return copyWith(isActive); }
    MenuItemPtr<T> deepCopy(const MenuItemTransformation<T> &transformation) const override
    {
        return transformation(copyWith());
    }

protected:
    bool sameKindAndFields(const MenuItem<T> &other) const override
    {
        return dynamic_cast<const SimpleMenuItem *>(&other) != nullptr;
    }
};

// A group with children in display order that can be expanded or collapsed.
template <typename T> class GroupHeaderMenuItem final : public MenuItem<T>
{
public:
    GroupHeaderMenuItem(T id, std::vector<MenuItemPtr<T>> children, bool isExpanded = false,
                        bool isActive = false)
        : MenuItem<T>(id, isActive), m_isExpanded(isExpanded), m_children(std::move(children))
    {}

    [[nodiscard]] bool isExpanded() const { return m_isExpanded; }
    [[nodiscard]] const std::vector<MenuItemPtr<T>> &children() const { return m_children; }

    [[nodiscard]] std::shared_ptr<const GroupHeaderMenuItem>
    copyWith(std::optional<bool> isActive = {},
             std::optional<std::vector<MenuItemPtr<T>>> children = {},
             std::optional<bool> isExpanded = {}) const
    {
        return std::make_shared<GroupHeaderMenuItem>(
            this->id(), children ? std::move(*children) : m_children,
            isExpanded.value_or(m_isExpanded), isActive.value_or(this->isActive()));
    }
    MenuItemPtr<T> withActive(bool isActive) const override { return copyWith(isActive); }
    MenuItemPtr<T> deepCopy(const MenuItemTransformation<T> &transformation) const override
    {
        std::vector<MenuItemPtr<T>> copied;
        copied.reserve(m_children.size());
        for (const MenuItemPtr<T> &child : m_children)
            copied.push_back(child->deepCopy(transformation));
        return transformation(copyWith(std::nullopt, std::move(copied)));
    }

protected:
    bool sameKindAndFields(const MenuItem<T> &other) const override
    {
        const auto *group = dynamic_cast<const GroupHeaderMenuItem *>(&other);
        return group && m_isExpanded == group->m_isExpanded &&
               sameMenuItems(m_children, group->m_children);
    }

private:
    bool m_isExpanded;
    std::vector<MenuItemPtr<T>> m_children;
};

// A leaf with a visible name and an icon glyph for each of its states.
template <typename T> class NameIconMenuItem final : public MenuItem<T>
{
public:
    NameIconMenuItem(T id, QString name, char32_t icon, char32_t selectedIcon,
                     bool isActive = false)
        : MenuItem<T>(id, isActive), m_name(std::move(name)), m_icon(icon),
          m_selectedIcon(selectedIcon)
    {}

    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] char32_t icon() const { return m_icon; }
    [[nodiscard]] char32_t selectedIcon() const { return m_selectedIcon; }

    [[nodiscard]] std::shared_ptr<const NameIconMenuItem>
    copyWith(std::optional<bool> isActive = {}) const
    {
        return std::make_shared<NameIconMenuItem>(this->id(), m_name, m_icon, m_selectedIcon,
                                                  isActive.value_or(this->isActive()));
    }
    MenuItemPtr<T> withActive(bool isActive) const override { return copyWith(isActive); }
    MenuItemPtr<T> deepCopy(const MenuItemTransformation<T> &transformation) const override
    {
        return transformation(copyWith());
    }

protected:
    bool sameKindAndFields(const MenuItem<T> &other) const override
    {
        const auto *item = dynamic_cast<const NameIconMenuItem *>(&other);
        return item && m_name == item->m_name && m_icon == item->m_icon &&
               m_selectedIcon == item->m_selectedIcon;
    }

private:
    QString m_name;
    char32_t m_icon;
    char32_t m_selectedIcon;
};

} // namespace halvane
