/*
 * Shared text constants for naming events, so that code using an event spells its name in one
 * place; the struct has no state and is used without an instance.
 */
#pragma once

namespace classic {

// Names of the classic events (the constants of the event table).
struct EventName {
  static constexpr const char* updateProperty = "updateProperty";
  static constexpr const char* updateGameBody = "updateGameBody";
  static constexpr const char* stretchCamera = "stretchCamera";
  static constexpr const char* updateHoleSkin = "updateHoleSkin";
  static constexpr const char* updateGameProgress = "updateGameProgress";
  static constexpr const char* gameRestarte = "gameRestarte";
  static constexpr const char* gameOver = "gameOver";
  static constexpr const char* runCamera = "runCamera";
  static constexpr const char* overGameStart = "overGameStart";
  static constexpr const char* overInputDown = "overInputDown";
  static constexpr const char* updateEatShow = "updateEatShow";
  static constexpr const char* overPanelOver = "overPanelOver";
  static constexpr const char* eatDiamond = "eatDiamond";
  static constexpr const char* overGameEnd = "overGameEnd";
  // From here to BullectAttackBoss the identifier starts with a capital but the text does not:
  // BossGameStart holds "bossGameStart". Text typed by hand from the identifier would therefore
  // not match.
  static constexpr const char* BossGameStart = "bossGameStart";
  static constexpr const char* BossGameEnd = "bossGameEnd";
  static constexpr const char* BossGameVictory = "bossGameVictory";
  static constexpr const char* BossGameDefeat = "bossGameDefeat";
  static constexpr const char* ClickUIFire = "clickUIFire";
  static constexpr const char* BullectAllFire = "bullectAllFire";
  static constexpr const char* BullectAttackBoss = "bullectAttackBoss";
  // The other way round: the identifier starts in lower case, the text with a capital P.
  static constexpr const char* playGetCoinParticle = "PlayGetCoinParticle";
};

}  // namespace classic
