/*
 * Stops the sequence in progress, then starts the new one or, on an inactive object, calls land
 * and drops the routine.
 */
#include "classic/SequenceSlot.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace classic {

void SequenceSlot::Run(engine::Coroutine routine, const std::function<void()>& land) {
  if (handle_) owner_.StopCoroutine(handle_);
  handle_ = {};
  if (owner_.gameObject()->activeInHierarchy())
    handle_ = owner_.StartCoroutine(std::move(routine));
  else
    land();
}

}  // namespace classic
