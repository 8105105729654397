#pragma once
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine::fsm {

class Fsm;
class FsmManager;
class ProcedureBase;

// Runs the game's procedures on one state machine. Lives as long as the process (a plain singleton of the
// game) and is shut down and initialised again by each boot.
//
// Misuse raises FsmError with a fixed message. Destroying the manager without Shutdown frees the procedures
// without calling their hooks (at process exit the services those hooks use may be gone already).
class ProcedureManager {
 public:
  ProcedureManager();
  ProcedureManager(const ProcedureManager&) = delete;
  ProcedureManager& operator=(const ProcedureManager&) = delete;
  ~ProcedureManager();

  // Makes the machine in fsmManager, which must outlive it (until Shutdown), and runs every OnInit in list
  // order. The procedures are one per type, none null, at least one.
  void Initialize(FsmManager& fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures);
  // As above, keeping the state-machine manager until Shutdown: for a caller that does not outlive the machine.
  void Initialize(std::unique_ptr<FsmManager> fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures);
  bool isInitialized() const { return fsm_ != nullptr; }

  // Enters the first procedure (its OnEnter runs before this returns).
  void StartProcedure(std::type_index type);
  template <class T>
  void StartProcedure() {
    StartProcedure(typeid(T));
  }

  // The current procedure's OnUpdate; nothing when there is no started machine.
  void Update(float elapseSeconds, float realElapseSeconds);

  // A change from outside the machine, complete when this returns (queued behind the change under way when
  // called from inside OnEnter or OnLeave). Changing to the current procedure leaves and enters it again.
  void ChangeProcedure(std::type_index type);
  template <class T>
  void ChangeProcedure() {
    ChangeProcedure(typeid(T));
  }
  // The same, naming the procedure's class (without namespaces): for code that lies below the boot that defines
  // the procedures (a screen starting the game).
  void ChangeProcedure(std::string_view className);

  // OnLeave(true) of the current procedure, OnDestroy of every procedure, machine destroyed. Harmless when there
  // is none. FsmError when called from inside a procedure hook.
  void Shutdown();

  ProcedureBase* currentProcedure() const;
  // Elapsed seconds (as given to Update) since the current procedure was entered; 0 without one.
  float currentProcedureTime() const;

  // The procedure of exactly this type, or null.
  ProcedureBase* GetProcedure(std::type_index type) const;
  template <class T>
  T* GetProcedure() const {
    static_assert(std::is_base_of_v<ProcedureBase, T>, "T must be a procedure type");
    return static_cast<T*>(GetProcedure(typeid(T)));
  }
  template <class T>
  bool HasProcedure() const {
    return GetProcedure(typeid(T)) != nullptr;
  }

  // The machine, null when not initialised.
  Fsm* procedureFsm() const { return fsm_; }

 private:
  void RequireInitialized() const;

  FsmManager* fsmManager_ = nullptr;
  std::unique_ptr<FsmManager> ownedFsmManager_;
  Fsm* fsm_ = nullptr;
};

}  // namespace engine::fsm
