#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace kestrum::api {

// Failure of an API record reader. The message names the records and keys on the way to the
// failing value and what was expected there; it never quotes the value itself, because
// values can be secrets (API keys, storage credentials).
class ApiReadError : public std::exception
{
public:
    enum class Kind {
        // A missing required value, or a value of another JSON kind than the field's.
        type,
        // A text of the right kind that is not of the accepted form (a date-time).
        format,
        // A number outside the range of the field's integer type.
        range,
    };

    // One step of the path: the record being read and the key (and list index, or -1).
    struct Step
    {
        std::string record;
        std::string key;
        long long index = -1;
    };

    ApiReadError(Kind kind, Step step, std::string problem);

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    // Outermost step first.
    [[nodiscard]] const std::vector<Step> &path() const noexcept { return m_path; }
    [[nodiscard]] const std::string &problem() const noexcept { return m_problem; }
    [[nodiscard]] const char *what() const noexcept override { return m_message.c_str(); }

    // Called by an enclosing reader while the error passes through it.
    void addOuterStep(Step step);

private:
    void buildMessage();

    Kind m_kind;
    std::vector<Step> m_path;
    std::string m_problem;
    std::string m_message;
};

} // namespace kestrum::api
