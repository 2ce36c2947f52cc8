#pragma once

#include <optional>
#include <utility>

namespace kestrum::common {

// The state of one input field of a form: its value, whether the user has touched it yet,
// whether it must be filled and its current error. Whether it is required is fixed when the
// field is made and every copy keeps it.
template <typename Value, typename Error> class FieldInfoTyped
{
public:
    FieldInfoTyped(std::optional<Value> value, bool untouched, bool isRequired,
                   std::optional<Error> error = std::nullopt)
        : m_value(std::move(value)), m_untouched(untouched), m_isRequired(isRequired),
          m_error(std::move(error))
    {}

    [[nodiscard]] const std::optional<Value> &value() const { return m_value; }
    [[nodiscard]] bool untouched() const { return m_untouched; }
    [[nodiscard]] bool isRequired() const { return m_isRequired; }
    [[nodiscard]] const std::optional<Error> &error() const { return m_error; }

    bool operator==(const FieldInfoTyped &o) const
    {
        return m_value == o.m_value && m_untouched == o.m_untouched &&
               m_isRequired == o.m_isRequired && m_error == o.m_error;
    }

protected:
    std::optional<Value> m_value;
    bool m_untouched = true;
    bool m_isRequired = false;
    std::optional<Error> m_error;
};

} // namespace kestrum::common
