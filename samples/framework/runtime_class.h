// A class that the framework can make by itself, knowing only its name and how to make one.

#pragma once

#include <memory>
#include <string_view>

namespace framework {

template <typename Base>
struct RuntimeClass {
  std::string_view name;
  std::unique_ptr<Base> (*create)();
};

template <typename Derived, typename Base>
RuntimeClass<Base> RuntimeClassOf(std::string_view name) {
  return {name, []() -> std::unique_ptr<Base> { return std::make_unique<Derived>(); }};
}

}  // namespace framework
