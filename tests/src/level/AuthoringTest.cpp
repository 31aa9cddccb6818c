/*
 * Loads one level written as JSON and checks that enemy, cannon, mine, walkway and coin components
 * receive their authored values. The text goes through the template loader alone; nothing is
 * instantiated or stepped, so the fields are seen as loading left them. The checks cover
 * references between objects, masks, enums, colours, a prefab path and defaults for fields the
 * data leaves out.
 */
#include <gtest/gtest.h>

#include "enemies/AutoDamageController.h"
#include "enemies/CustomEnemyVision.h"
#include "enemies/CustomEnemyVisionController.h"
#include "engine/scene/TemplateLoader.h"
#include "level/Cannon.h"
#include "level/Mine.h"
#include "level/MoneyMoveTest.h"
#include "level/ParticleAttractor.h"
#include "level/ParticleMoney.h"
#include "level/Travalator.h"
#include "support/WorldFixture.h"

namespace {

class AuthoringTest : public testing_support::WorldFixture {};

TEST_F(AuthoringTest, TheNewPiecesLoadFromLevelData) {
  // An "@" value names an object by its id, and the referring object may come first: Body points
  // to Vision, which is defined after it.
  engine::GameObject* root = engine::TemplateLoader::ParseTemplate(World(), R"({
    "id": "root", "name": "Level",
    "children": [
      {"id": "body", "name": "Body", "components": [
        {"type": "AutoDamageController", "_currentCharacter": "@body", "_distanceToAttack": 6},
        {"type": "CustomEnemyVisionController", "_customEnemyVision": "@vision", "_autoDamageController": "@body"}]},
      {"id": "vision", "name": "Vision", "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "material": "materials/vision_patrol.json"},
        {"type": "CustomEnemyVision", "_damageController": "@body", "_target": "@body", "_meshFilter": "@vision",
         "_meshRenderer": "@vision", "_obstacle_mask": 65536, "_ground_mask": 1, "_positionOffset": [0, 0.03, 0],
         "_precision": 30, "_refreshRate": 0.1, "_patrolColor": [1, 0.85, 0.2, 0.4], "_attackColor": "#ff3326",
         "_alertObject": "@alert"}],
       "children": [{"id": "alert", "name": "Alert", "active": false}]},
      {"id": "cannon", "name": "Cannon", "components": [
        {"type": "Cannon", "_cannonMode": 1, "cannon": "@cannon", "bullet": "prefabs/bullet.json",
         "bulletSpawnTransform": "@cannon", "bulletTargetTransform": "@cannon", "bulletSpeed": 2, "shootDelay": 1.5,
         "lifeTime": 3, "endOfPath": 1, "moveSpeed": 4}]},
      {"id": "bomb", "name": "Bomb", "components": [
        {"type": "Mine", "bombRoot": "@bomb", "mine": "@bomb", "multiplayerRadius": 3, "explodingSpeed": 0.4}]},
      {"name": "Walkway", "components": [{"type": "Travalator", "multiplayerSpeed": 1.5}]},
      {"id": "coins", "name": "Coins", "components": [
        {"type": "RectTransform"}, {"type": "ParticleMoney", "particles": "@coins"},
        {"type": "MoneyMoveTest", "target": "@coins"}, {"type": "ParticleAttractor", "Target": "@coins"}]}
    ]})",
                                                                   "levels/test.json");
  engine::Transform& level = root->GetTransform();
  auto* cone = level.Find("Vision")->GetGameObject().GetComponent<CustomEnemyVision>();
  // The data gives just "@body"; the field's type decides what is taken from that object, here its
  // AutoDamageController.
  EXPECT_EQ(cone->_damageController.Get(), level.Find("Body")->GetGameObject().GetComponent<AutoDamageController>());
  // 65536 is two to the power of 16, so the mask holds layer 16 alone.
  EXPECT_EQ(cone->_obstacle_mask, 1u << 16);
  EXPECT_EQ(cone->_precision, 30);
  EXPECT_FLOAT_EQ(cone->_refreshRate, 0.1f);
  // Colours may be written as a list of numbers or as a hex string. In "#ff3326" the green part is
  // 33 in hex, which is 51 of 255, or 0.2.
  EXPECT_FLOAT_EQ(cone->_attackColor.g, 0x33 / 255.0f);
  // The alert object is authored as inactive, yet both the reference and the path lookup still
  // reach it.
  EXPECT_EQ(cone->_alertObject.Get(), &level.Find("Vision/Alert")->GetGameObject());
  // Not present in the data, so this is the component's default distance.
  EXPECT_EQ(cone->_rayDistance, 10);
  auto* link = level.Find("Body")->GetGameObject().GetComponent<CustomEnemyVisionController>();
  EXPECT_EQ(link->_customEnemyVision.Get(), cone);
  auto* cannon = level.Find("Cannon")->GetGameObject().GetComponent<Cannon>();
  // Enums are authored as numbers: 1 means Stay for the cannon mode and Reverse for the end of the
  // path.
  EXPECT_EQ(cannon->_cannonMode, CannonMode::Stay);
  EXPECT_EQ(cannon->endOfPath, engine::EndOfPathInstruction::Reverse);
  // The bullet is given as an asset path rather than an "@" id, so this passes only if that prefab
  // could be loaded. The check is fatal, unlike its neighbours.
  ASSERT_TRUE(cannon->bullet);
  EXPECT_FLOAT_EQ(cannon->shootDelay, 1.5f);
  EXPECT_FLOAT_EQ(cannon->speedOffset, 0.1f);  // not authored: its default
  EXPECT_FLOAT_EQ(level.Find("Bomb")->GetGameObject().GetComponent<Mine>()->explodingSpeed, 0.4f);
  // The data doesn't mention isIdling; a mine starts out idle by default.
  EXPECT_TRUE(level.Find("Bomb")->GetGameObject().GetComponent<Mine>()->isIdling);
  EXPECT_FLOAT_EQ(level.Find("Walkway")->GetGameObject().GetComponent<Travalator>()->multiplayerSpeed, 1.5f);
  engine::GameObject& coins = level.Find("Coins")->GetGameObject();
  EXPECT_TRUE(coins.GetComponent<ParticleMoney>()->particles);
  EXPECT_TRUE(coins.GetComponent<MoneyMoveTest>()->target);
  // The same "@coins" id that gives other components their particles or target here resolves to
  // the object's transform, because that is what the field holds.
  EXPECT_EQ(coins.GetComponent<ParticleAttractor>()->Target.Get(), &coins.GetTransform());
}

}  // namespace
