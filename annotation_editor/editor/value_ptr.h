#pragma once

#include <memory>
#include <utility>

namespace annotation_editor {

// A shared, immutable, polymorphic value compared by value: two pointers are equal when they
// hold the same object (checked first, so unchanged values compare in constant time), or when
// both are empty, or when `a->equals(*b)` holds. T provides `bool equals(const T &) const`.
template <typename T> class ValuePtr
{
public:
    ValuePtr() = default;
    ValuePtr(std::nullptr_t) {}
    template <typename U> ValuePtr(std::shared_ptr<U> value) : m_value(std::move(value)) {}
    template <typename U> ValuePtr(const ValuePtr<U> &other) : m_value(other.shared()) {}

    [[nodiscard]] const T *get() const { return m_value.get(); }
    [[nodiscard]] const std::shared_ptr<const T> &shared() const { return m_value; }
    const T *operator->() const { return m_value.get(); }
    const T &operator*() const { return *m_value; }
    explicit operator bool() const { return static_cast<bool>(m_value); }

    // The same object (not only an equal value).
    [[nodiscard]] bool isSameObject(const ValuePtr &other) const
    {
        return m_value == other.m_value;
    }

    // The value as its concrete class, or nullptr when it is of another class.
    template <typename U> [[nodiscard]] std::shared_ptr<const U> as() const
    {
        return std::dynamic_pointer_cast<const U>(m_value);
    }

    friend bool operator==(const ValuePtr &a, const ValuePtr &b)
    {
        if (a.m_value == b.m_value)
            return true;
        if (!a.m_value || !b.m_value)
            return false;
        return a.m_value->equals(*b.m_value);
    }

private:
    std::shared_ptr<const T> m_value;
};

} // namespace annotation_editor
