#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/fsm/ProcedureBase.h"

namespace classic {

class UI_Loading_Ctrl;

// Shows the loading screen and starts the page start-up; on the first frame both are done it clears the
// screens, enters the menu and builds the level root.
class Procedure_PreLoad : public engine::fsm::ProcedureBase {
 public:
  static constexpr const char* kGameRootPath = "Prefabs/GameRoot";

  engine::Ref<UI_Loading_Ctrl> _loadingUi;
  bool isOpen = false;
  engine::fsm::ProcedureOwner* curProcedureOwner = nullptr;

  Procedure_PreLoad();
  ~Procedure_PreLoad() override;

  // The loading bar is full (a loading screen that could not be shown does not hold the game).
  bool loadingShown() const;
  // The level root: the template instantiated, with GameRootCtrl added by class name.
  void CreateGameRoot();

 protected:
  void OnEnter(engine::fsm::ProcedureOwner& owner) override;
  void OnUpdate(engine::fsm::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(engine::fsm::ProcedureOwner& owner, bool isShutdown) override;

 private:
  bool loadingFailed_ = false;
  // Cleared when the procedure goes, so a start-up that answers after a reload touches nothing.
  std::shared_ptr<bool> alive_;
};

}  // namespace classic
