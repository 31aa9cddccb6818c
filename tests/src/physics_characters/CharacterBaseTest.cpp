/*
 * Tests a character's life cycle: initializing wires its parts together, disposing releases what
 * it holds and disables them, and finishing hides it and announces the end. Listen turns the
 * notifications of the character and its health into one list of strings, so a single comparison
 * checks content and order across sources. Listening before or after Initialize therefore decides
 * whether the start-up entries appear in that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsCharacterFixture.h"
#include "crowd/PcInputHandler.h"

namespace {

class CharacterBaseTest : public testing_support::PhysicsCharacterFixture {
 protected:
  /// Records the character's notifications in one journal.
  void Listen(CustomCharacter& character) {
    // Health is cast to an integer for the journal, so a fraction would be dropped; the start
    // value of 6 gives "health 6".
    character.HealthComponent()->OnHealthChanged.Add(
        this, [this](float health) { journal.push_back("health " + std::to_string(static_cast<int>(health))); });
    character.OnCharacterTeamChanged.Add(this, [this](CharacterTeam from, CharacterTeam to, CharacterBase*) {
      journal.push_back("team " + std::to_string(static_cast<int>(from)) + ">" + std::to_string(static_cast<int>(to)));
    });
    character.OnCharacterStateChanged.Add(
        this, [this](CharacterState state) { journal.push_back("state " + std::to_string(static_cast<int>(state))); });
    character.OnCharacterFinished.Add(this, [this](CharacterBase*) { journal.push_back("finished"); });
  }
  std::vector<std::string> journal;
};

TEST_F(CharacterBaseTest, InitializeWiresThePartsInOrder) {
  CustomCharacter* character = MakeCharacter("Runner");
  // These start values are set ahead of Initialize, which applies them: the team and health show
  // up in the journal, and the stopped flag in CanStopped.
  character->_startCharacterTeam = CharacterTeam::Enemy;
  character->HealthComponent()->_startHealth = 6;
  character->MoveController()->_isStartStopped = true;
  Listen(*character);
  // The configured 6 is just a start value; the character does not count as alive until Initialize
  // has made it the current health.
  EXPECT_FALSE(character->IsAlive());
  character->Initialize();

  // Health is reported before the team changes, so a team listener already finds the health set.
  EXPECT_EQ(journal, (std::vector<std::string>{"health 6", "team 0>1"}));
  EXPECT_TRUE(character->IsAlive());
  EXPECT_EQ(character->AprController()->CurrentInputHandler(), character->InputBehaviour());
  EXPECT_EQ(character->AprController()->BalanceOn.positionSpring, 5000);
  EXPECT_EQ(character->CustomInputHandler(), character->InputBehaviour());
  EXPECT_TRUE(character->MoveController()->CanStopped);

  journal.clear();
  character->SetCharacterTeam(CharacterTeam::Enemy);
  character->SetCharacterTeam(CharacterTeam::Enemy);
  character->SetCurrentCharacterState(CharacterState::Move);
  character->SetCurrentCharacterState(CharacterState::Move);
  // Setting the team notifies on every call, even from 1 to 1, while setting the state again to
  // the same value stays silent.
  EXPECT_EQ(journal, (std::vector<std::string>{"team 1>1", "team 1>1", "state 4"}));
}

// The input here is a PcInputHandler, so the custom input stays null, yet the APR controller still
// receives the handler itself.
TEST_F(CharacterBaseTest, OnlyACustomInputIsTakenAsOne) {
  CustomCharacter* character = MakeCharacter("Runner");
  character->_inputBehaviour = Create("Keys")->AddComponent<PcInputHandler>();
  character->Initialize();
  EXPECT_EQ(character->CustomInputHandler(), nullptr);
  EXPECT_EQ(character->AprController()->CurrentInputHandler(), character->InputBehaviour());
}

// Validation fills the references whose components exist on the object and leaves the others null
// instead of failing.
TEST_F(CharacterBaseTest, ValidationFillsEmptyReferencesFromTheSameObject) {
  engine::GameObject* root = Create("Bare");
  auto* health = root->AddComponent<HealthComponent>();
  auto* mover = root->AddComponent<MoveController>();
  auto* character = root->AddComponent<CustomCharacter>();
  character->OnValidate();
  EXPECT_EQ(character->HealthComponent(), health);
  EXPECT_EQ(character->MoveController(), mover);
  EXPECT_EQ(character->AprController(), nullptr);
  EXPECT_EQ(character->InputBehaviour(), nullptr);  // none on this object
}

TEST_F(CharacterBaseTest, DisposeThrowsWhatItHoldsAndStopsListening) {
  Ground();
  CustomCharacter* character = MakeCharacter("Runner", {0, 0, 0}, {{0.4f, 1, 0}});
  TakableObstacle* crate = MakeObstacle("Crate", {3, 0.2f, 0});
  character->Initialize();
  Tick();
  ASSERT_TRUE(Hand(*character, 0)->TryTake(crate));
  std::vector<TakableObstacle*> thrown;
  character->CharacterCollision()->OnTrowObstacle.Add(this, [&](TakableObstacle* o) { thrown.push_back(o); });

  character->InputBehaviour()->ThrowObstacle();  // the throw notification throws
  EXPECT_EQ(thrown, std::vector<TakableObstacle*>{crate});
  // A fresh box is used because a released obstacle stays locked for a while, as the delay test
  // for carried obstacles shows.
  ASSERT_TRUE(Hand(*character, 0)->TryTake(MakeObstacle("Box", {4, 0.2f, 0})));

  character->Dispose();
  EXPECT_EQ(thrown.size(), 2u);
  EXPECT_FALSE(character->CharacterCollision()->Enabled());
  EXPECT_FALSE(character->InputBehaviour()->Enabled());
  EXPECT_FALSE(character->MoveController()->Enabled());
  // The hand can still take after Dispose. It must hold something here, or the unchanged count
  // would merely show that there was nothing to throw.
  ASSERT_TRUE(Hand(*character, 0)->TryTake(MakeObstacle("Barrel", {5, 0.2f, 0})));
  character->InputBehaviour()->ThrowObstacle();  // no longer listened to
  EXPECT_EQ(thrown.size(), 2u);
}

TEST_F(CharacterBaseTest, FinishHidesDisposesAndAnnounces) {
  CustomCharacter* character = MakeCharacter("Runner");
  engine::GameObject* sword = Create("Sword");
  auto* weapon = sword->AddComponent<WeaponBase>();
  character->_weaponController->_defaultWeapons.emplace_back(weapon);
  character->_weaponController->Initialize();
  character->Initialize();
  // Attached after Initialize, so the journal holds the finish alone and none of the start-up
  // notifications.
  Listen(*character);
  character->FinishCharacter();
  // ActiveSelf reads the sword's own flag, so hiding the character's object could not by itself
  // make this false.
  EXPECT_FALSE(sword->ActiveSelf());
  EXPECT_FALSE(character->MoveController()->Enabled());
  EXPECT_FALSE(character->GetGameObject().ActiveSelf());
  EXPECT_EQ(journal, std::vector<std::string>{"finished"});
}

}  // namespace
