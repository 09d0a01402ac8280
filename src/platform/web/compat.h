// Put before every file of the page's build: Emscripten's C++ library (LLVM 14's libc++) has no
// range algorithms yet, and the program uses std::ranges::find over whole arrays. Gone once
// the library has them.
#pragma once

#include <functional>
#include <iterator>
#include <version>

#ifndef __cpp_lib_ranges
namespace std::ranges {

struct FindFunction {
  template <class Range, class Value, class Projection = std::identity>
  constexpr auto operator()(Range&& range, const Value& value, Projection projection = {}) const {
    auto at = std::begin(range);
    while (at != std::end(range) && !(std::invoke(projection, *at) == value)) ++at;
    return at;
  }
};
inline constexpr FindFunction find{};

}  // namespace std::ranges
#endif
