#pragma once
#include "engine/fsm/ProcedureBase.h"

namespace City::Core::Procedure {

// One frame: on its first update it moves on to the preload.
class CityProce_Launch : public engine::fsm::ProcedureBase {
 protected:
  void OnUpdate(engine::fsm::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

// Shows the City menu "MainUI" on the bottom layer and builds the game root "CityGameRoot" with its level root,
// which builds the level and moves the machine on to the main game.
class CityProce_PreLoad : public engine::fsm::ProcedureBase {
 public:
  // The game root: the template from the page "prefabs", instantiated, with GameRootCtrl added.
  static void CreateGameRoot();

 protected:
  void OnEnter(engine::fsm::ProcedureOwner& owner) override;
};

// Registered, never entered.
class CityProce_Meun : public engine::fsm::ProcedureBase {};

// Sets the music from the saved switch and fires "StartLevel" (each entry: a new match's holes).
class CityProce_MainGame : public engine::fsm::ProcedureBase {
 protected:
  void OnEnter(engine::fsm::ProcedureOwner& owner) override;
};

}  // namespace City::Core::Procedure
