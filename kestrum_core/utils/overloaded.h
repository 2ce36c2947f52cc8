#pragma once

namespace kestrum::core {

// Combines lambdas into one visitor for std::visit:
// std::visit(Overloaded{[](const A &) {...}, [](const B &) {...}}, value);
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace kestrum::core
