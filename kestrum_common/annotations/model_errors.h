#pragma once

#include <stdexcept>
#include <string>

namespace kestrum::common {

// Errors of the annotation models and their readers. Each carries a plain English message;
// readers of many annotations catch them per annotation.

// A text that should hold a number, a UUID or another value does not.
class FormatException final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A JSON value of the wrong kind (or a missing one where a value is required).
class TypeError final : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// An index, count or size outside its allowed range, or a lookup that found nothing.
class RangeError final : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

// A record's invariant does not hold for the asked operation ("Not a single line").
class StateError final : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace kestrum::common
