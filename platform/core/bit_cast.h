#pragma once
// std::bit_cast under a name of our own: the browser build's standard library predates it, and
// both compilers the project uses have the builtin behind it.

namespace vorkadel {

template <class To, class From>
constexpr To bitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
  return __builtin_bit_cast(To, from);
}

}  // namespace vorkadel
