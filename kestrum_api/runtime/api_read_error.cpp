#include "kestrum_api/runtime/api_read_error.h"

namespace kestrum::api {

namespace {

const char *kindText(ApiReadError::Kind kind)
{
    switch (kind) {
    case ApiReadError::Kind::type:
        return "type error";
    case ApiReadError::Kind::format:
        return "format error";
    case ApiReadError::Kind::range:
        return "range error";
    }
    return "error";
}

} // namespace

ApiReadError::ApiReadError(Kind kind, Step step, std::string problem)
    : m_kind(kind), m_path{std::move(step)}, m_problem(std::move(problem))
{
    buildMessage();
}

void ApiReadError::addOuterStep(Step step)
{
    m_path.insert(m_path.begin(), std::move(step));
    buildMessage();
}

void ApiReadError::buildMessage()
{
    // For example: "type error reading SignupResponse.user > User.groups[1]: expected text, got
    // number".
    m_message = kindText(m_kind);
    m_message += " reading ";
    for (std::size_t i = 0; i < m_path.size(); ++i) {
        const Step &step = m_path[i];
        if (i > 0)
            m_message += " > ";
        m_message += step.record;
        if (!step.key.empty()) {
            m_message += '.';
            m_message += step.key;
        }
        if (step.index >= 0) {
            m_message += '[';
            m_message += std::to_string(step.index);
            m_message += ']';
        }
    }
    m_message += ": ";
    m_message += m_problem;
}

} // namespace kestrum::api
