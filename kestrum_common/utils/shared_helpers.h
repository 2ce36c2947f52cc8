#pragma once

#include "kestrum_common/utils/navigation_guards.h"

#include "kestrum_core/state/cubit.h"

#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrum::common {

// Thrown by a helper nested deep in a longer computation to end it early; the enclosing
// function catches exactly this kind and returns what it has gathered so far.
class ReturnSignalFromNestedFunctionException : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override
    {
        return "ReturnSignalFromNestedFunctionException";
    }
};

// The value as a T when it is one (a pointer to the derived object), else nothing.
template <typename T, typename Base> [[nodiscard]] T *castOrNull(Base *value)
{
    return dynamic_cast<T *>(value);
}

template <typename T, typename Base>
[[nodiscard]] std::shared_ptr<T> castOrNull(const std::shared_ptr<Base> &value)
{
    return std::dynamic_pointer_cast<T>(value);
}

// For values held in a std::variant or std::any-like holder that offers get_if.
template <typename T, typename Variant>
[[nodiscard]] std::optional<T> castOrNullValue(const Variant &value)
{
    if (const T *found = std::get_if<T>(&value)) {
        return *found;
    }
    return std::nullopt;
}

// A lazy view of the elements of a range with the value between each two neighbours; nothing
// before the first element or after the last. The range must outlive the view.
template <typename Range> class InsertValueBetweenView
{
public:
    using Element = std::decay_t<decltype(*std::begin(std::declval<const Range &>()))>;

    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = const Element *;
        using reference = const Element &;

        Iterator() = default;
        Iterator(decltype(std::begin(std::declval<const Range &>())) position,
                 decltype(std::end(std::declval<const Range &>())) end, const Element *separator)
            : m_position(position), m_end(end), m_separator(separator)
        {}

        reference operator*() const { return m_onSeparator ? *m_separator : *m_position; }
        pointer operator->() const { return &**this; }
        Iterator &operator++()
        {
            if (m_onSeparator) {
                m_onSeparator = false;
            } else {
                ++m_position;
                m_onSeparator = m_position != m_end;
            }
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const Iterator &other) const
        {
            return m_position == other.m_position && m_onSeparator == other.m_onSeparator;
        }
        bool operator!=(const Iterator &other) const { return !(*this == other); }

    private:
        decltype(std::begin(std::declval<const Range &>())) m_position{};
        decltype(std::end(std::declval<const Range &>())) m_end{};
        const Element *m_separator = nullptr;
        bool m_onSeparator = false;
    };

    InsertValueBetweenView(const Range &range, Element separator)
        : m_range(&range), m_separator(std::move(separator))
    {}

    [[nodiscard]] Iterator begin() const
    {
        return {std::begin(*m_range), std::end(*m_range), &m_separator};
    }
    [[nodiscard]] Iterator end() const
    {
        return {std::end(*m_range), std::end(*m_range), &m_separator};
    }

private:
    const Range *m_range;
    Element m_separator;
};

template <typename Range, typename Value>
[[nodiscard]] InsertValueBetweenView<Range> insertValueBetween(const Range &range, Value &&value)
{
    return InsertValueBetweenView<Range>(range, std::forward<Value>(value));
}

// True at the first element, in order, for which test(index, element) holds. A test that
// changes the list's length fails the walk with ConcurrentModificationError.
template <typename List, typename Test> [[nodiscard]] bool anyIndexed(const List &list, Test test)
{
    const std::size_t length = list.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (test(i, list[i])) {
            return true;
        }
        if (list.size() != length) {
            throw ConcurrentModificationError();
        }
    }
    return false;
}

// A Cubit whose callbacks may run after it was closed: emitIfNotClosed publishes only while
// it is open and does nothing afterwards.
template <typename State> class EmitIfActiveCubit : public core::Cubit<State>
{
public:
    using core::Cubit<State>::Cubit;

protected:
    void emitIfNotClosed(State state)
    {
        if (!this->isClosed()) {
            this->emit(std::move(state));
        }
    }
};

} // namespace kestrum::common
