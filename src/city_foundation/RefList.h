#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace City {

// The position of the object in a list of references, or end().
template <class T, class U>
auto FindRef(std::vector<engine::Ref<T>>& list, const U* object) {
  return std::find_if(list.begin(), list.end(), [object](const engine::Ref<T>& r) { return r.get() == object; });
}
template <class T, class U>
bool ContainsRef(const std::vector<engine::Ref<T>>& list, const U* object) {
  return std::any_of(list.begin(), list.end(), [object](const engine::Ref<T>& r) { return r.get() == object; });
}

}  // namespace City
