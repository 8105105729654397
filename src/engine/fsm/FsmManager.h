#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::fsm {

class Fsm;
class FsmState;

// Makes and destroys state machines, each with a unique name. Destroying the manager frees the machines left
// in it without calling their hooks.
class FsmManager {
 public:
  FsmManager();
  FsmManager(const FsmManager&) = delete;
  FsmManager& operator=(const FsmManager&) = delete;
  ~FsmManager();

  // A machine over the given states (one per type, none null, at least one); OnInit of each has run when this
  // returns. FsmError for a bad list or a name in use.
  Fsm& CreateFsm(std::string name, std::vector<std::unique_ptr<FsmState>> states);
  Fsm* GetFsm(std::string_view name) const;
  bool HasFsm(std::string_view name) const { return GetFsm(name) != nullptr; }
  size_t count() const { return fsms_.size(); }

  // Shuts the machine down (OnLeave(true) of the current state, then OnDestroy of every state) and frees it,
  // also when a hook throws. FsmError when a hook of the machine is running, or when it is not one of ours.
  void DestroyFsm(Fsm& fsm);
  // False when there is no machine of that name.
  bool DestroyFsm(std::string_view name);

 private:
  std::vector<std::unique_ptr<Fsm>> fsms_;
};

}  // namespace engine::fsm
