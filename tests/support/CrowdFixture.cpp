/*
 * Builds a small playable level in code as a tree of template objects, then instantiates it for a
 * test. The constructor makes the ground, the crew and its anchor; the Add methods hang
 * characters, enemies and markers on the same tree and wire their component fields by hand.
 * StartLevel turns the tree into live objects, and the Live methods look these up by path.
 * Whatever belongs in the level must therefore be added before StartLevel, and lookups come after
 * it.
 */
#include "support/CrowdFixture.h"

#include "core/EventKeys.h"
#include "core/EventsManager.h"
#include "crowd/CrowdGroundCheck.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"

namespace testing_support {

namespace {
// The position is local to the parent, which must not be null. The child is made as a template
// object, so it joins the level only when the tree is instantiated.
engine::GameObject* Child(engine::World& world, engine::GameObject* parent, const std::string& name,
                          const engine::Vec3& position = {0, 0, 0}) {
  engine::GameObject* child = world.CreateTemplateObject(name, &parent->GetTransform());
  child->GetTransform().SetLocalPosition(position);
  return child;
}

/// The 15 bones of anim/character.json and anim/enemy.json.
struct Rig {
  // These point into the template tree, not at the live copy.
  engine::GameObject *hips, *spine, *head, *leftArm, *leftForeArm, *leftHand, *rightArm, *rightForeArm, *rightHand,
      *leftUpLeg, *leftLeg, *leftFoot, *rightUpLeg, *rightLeg, *rightFoot;
};

// Offsets are local and add up along the chain: the head sits at 0.55 + 0.2 + 0.28 = 1.03 above
// the root, and a foot at 0.55 - 0.04 - 0.24 - 0.22 = 0.05, just over the ground.
Rig BuildRig(engine::World& world, engine::GameObject* root) {
  Rig rig{};
  rig.hips = Child(world, root, "hipsJ", {0, 0.55f, 0});
  rig.spine = Child(world, rig.hips, "spine2J", {0, 0.2f, 0});
  rig.head = Child(world, rig.spine, "headJ", {0, 0.28f, 0});
  rig.leftArm = Child(world, rig.spine, "leftArmJ", {-0.17f, 0.2f, 0});
  rig.leftForeArm = Child(world, rig.leftArm, "leftForeArmJ", {0, -0.17f, 0});
  rig.leftHand = Child(world, rig.leftForeArm, "leftHandJ", {0, -0.15f, 0});
  rig.rightArm = Child(world, rig.spine, "rightArmJ", {0.17f, 0.2f, 0});
  rig.rightForeArm = Child(world, rig.rightArm, "rightForeArmJ", {0, -0.17f, 0});
  rig.rightHand = Child(world, rig.rightForeArm, "rightHandJ", {0, -0.15f, 0});
  rig.leftUpLeg = Child(world, rig.hips, "leftUpLegJ", {-0.08f, -0.04f, 0});
  rig.leftLeg = Child(world, rig.leftUpLeg, "leftLegJ", {0, -0.24f, 0});
  rig.leftFoot = Child(world, rig.leftLeg, "leftToeFootJ", {0, -0.22f, 0.03f});
  rig.rightUpLeg = Child(world, rig.hips, "rightUpLegJ", {0.08f, -0.04f, 0});
  rig.rightLeg = Child(world, rig.rightUpLeg, "rightLegJ", {0, -0.24f, 0});
  rig.rightFoot = Child(world, rig.rightLeg, "rightToeFootJ", {0, -0.22f, 0.03f});
  return rig;
}

engine::Animator* AddAnimator(engine::GameObject* object, const char* controller) {
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load(controller));
  return animator;
}
}  // namespace

CrowdFixture::CrowdFixture() {
  // GameData is created as a live object outside the template, so it is there before the level's
  // creation hooks run.
  gameData = Create("GameData")->AddComponent<GameData>();
  levelTemplate = World().CreateTemplateObject("Level");
  // The box is centred at -0.5 and is 1 high, so its top face lies at y = 0. AddBox parents to
  // levelTemplate, which therefore has to be set first.
  AddBox("Ground", {0, -0.5f, 0}, {200, 1, 200});

  crewTemplate = Child(World(), levelTemplate, "Crew");
  Crew* crew = crewTemplate->AddComponent<Crew>();
  crew->crowdMultiplayer = 0.5f;

  anchorTemplate = Child(World(), crewTemplate, "Anchor", {0, 0.2f, 0});
  auto* body = anchorTemplate->AddComponent<engine::Rigidbody>();
  // Without gravity the anchor is not pulled down from its height of 0.2 to the ground, and the
  // frozen rotation keeps contacts from turning it.
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* zone = anchorTemplate->AddComponent<engine::SphereCollider>();
  // As a trigger the zone reports overlaps but does not push the characters inside it.
  zone->SetTrigger(true);
  zone->SetRadius(0.5f);
  auto* drag = anchorTemplate->AddComponent<MobileInputHandler>();
  auto* mover = anchorTemplate->AddComponent<CrowdMoveController>();
  anchorTemplate->AddComponent<CrowdTrigger>();
  engine::GameObject* probe = Child(World(), anchorTemplate, "Probe", {0, 0.1f, 0});
  auto* ground = probe->AddComponent<CrowdGroundCheck>();
  engine::GameObject* arrow = Child(World(), anchorTemplate, "Arrow", {0, 0, 4});
  // The wall hangs on the anchor and so travels with it, 3 units behind.
  engine::GameObject* wall = Child(World(), anchorTemplate, "BackWall", {0, 0.5f, -3});
  auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
  wallCollider->SetSize({6, 1, 0.2f});
  // The links are set on the template, so they are in place before StartLevel runs the creation
  // hooks.
  drag->_controlPoint = &anchorTemplate->GetTransform();
  drag->arrow = &arrow->GetTransform();
  drag->backWall = wallCollider;
  mover->_mobileInputHandler = drag;
  mover->_crowdGroundCheck = ground;
  mover->_rigidbody = body;
  mover->_speed = 6;
}

// The position is the centre of the box, not its base. No Rigidbody is added, so physics leaves
// the box where it is put.
engine::GameObject* CrowdFixture::AddBox(const std::string& name, const engine::Vec3& position,
                                         const engine::Vec3& size, bool trigger) {
  engine::GameObject* box = Child(World(), levelTemplate, name, position);
  auto* collider = box->AddComponent<engine::BoxCollider>();
  collider->SetSize(size);
  collider->SetTrigger(trigger);
  return box;
}

// The position is relative to the crew. The result is the template object, so a test can still
// adjust its components until StartLevel; afterwards LivePlayer gives the live one.
engine::GameObject* CrowdFixture::AddCharacter(const std::string& name, CharacterType type,
                                               const engine::Vec3& position, CharacterState state) {
  engine::GameObject* character = Child(World(), crewTemplate, name, position);
  auto* body = character->AddComponent<engine::Rigidbody>();
  auto* capsule = character->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.1f);
  // A centre at half the height of 1.1 puts the capsule's bottom at the object's origin, so a
  // character placed at y = 0 stands on the ground.
  capsule->SetCenter({0, 0.55f, 0});
  auto* router = character->AddComponent<PlayerCollider>();
  auto* health = character->AddComponent<CharacterHealth>();
  health->currentHealth = 10;
  auto* power = character->AddComponent<CharacterPower>();
  power->damage = 3;
  power->damagePerWeapon = 2;
  auto* hit = character->AddComponent<EffectController>();
  const Rig rig = BuildRig(World(), character);  // in place before the animator looks for it
  auto* animator = AddAnimator(character, "anim/character.json");
  auto* player = character->AddComponent<Player>();
  player->hipsJ = rig.hips;
  player->spine2J = rig.spine;
  player->headJ = rig.head;
  player->leftArmJ = rig.leftArm;
  player->leftForeArmJ = rig.leftForeArm;
  player->leftHandJ = rig.leftHand;
  player->rightArmJ = rig.rightArm;
  player->rightForeArmJ = rig.rightForeArm;
  player->rightHandJ = rig.rightHand;
  player->leftUpLegJ = rig.leftUpLeg;
  player->leftLegJ = rig.leftLeg;
  player->leftToeFootJ = rig.leftFoot;
  player->rightUpLegJ = rig.rightUpLeg;
  player->rightLegJ = rig.rightLeg;
  player->rightToeFootJ = rig.rightFoot;
  // The same hand bones as leftHandJ and rightHandJ, this time as transforms.
  player->leftHand = &rig.leftHand->GetTransform();
  player->rightHand = &rig.rightHand->GetTransform();
  player->playerRB = body;
  player->playerColl = capsule;
  player->playerCollider = router;
  player->characterHealth = health;
  player->characterPower = power;
  player->effectController = hit;
  player->characterAnimator = animator;
  // Every character shares the one anchor.
  player->moveCrowd = &anchorTemplate->GetTransform();
  player->distanceToUnrecruit = 8;
  player->playerForceImpulse = 2;
  player->enemyForceImpulse = 2;
  player->_characterType = type;
  player->_characterState = state;
  // Characters are listed in the order they are added, whatever their type or state.
  crewTemplate->GetComponent<Crew>()->players.emplace_back(player);
  return character;
}

// The components sit on Body, two levels below the returned root. LiveEnemy relies on the names
// Mover and Body, so they must change together.
engine::GameObject* CrowdFixture::AddEnemy(const std::string& name, const engine::Vec3& position, bool secondStage,
                                           int health) {
  engine::GameObject* root = Child(World(), levelTemplate, name, position);
  engine::GameObject* mover = Child(World(), root, "Mover");
  engine::GameObject* body = Child(World(), mover, "Body");
  auto* rigidbody = body->AddComponent<engine::Rigidbody>();
  // Rotation about Y stays free: the enemy can turn to face something but cannot tip over.
  rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                            engine::RigidbodyConstraints::FreezeRotationZ);
  auto* solid = body->AddComponent<engine::CapsuleCollider>();
  solid->SetRadius(0.35f);
  solid->SetHeight(1.3f);
  solid->SetCenter({0, 0.65f, 0});
  // The trigger's radius of 0.9 reaches 0.55 beyond the solid capsule's 0.35, so contact is
  // noticed before the bodies touch.
  auto* contact = body->AddComponent<engine::SphereCollider>();
  contact->SetTrigger(true);
  contact->SetRadius(0.9f);
  contact->SetCenter({0, 0.65f, 0});
  auto* life = body->AddComponent<CharacterHealth>();
  life->currentHealth = health;
  auto* power = body->AddComponent<CharacterPower>();
  power->damage = 4;
  auto* hit = body->AddComponent<EffectController>();
  auto* sight = body->AddComponent<AutoDamageController>();
  sight->_currentCharacter = &body->GetTransform();
  sight->_distanceToAttack = 6;
  // The bones must exist before the animator is added, as for a character.
  const Rig rig = BuildRig(World(), body);
  auto* animator = AddAnimator(body, "anim/enemy.json");
  auto* enemy = body->AddComponent<Enemy>();
  auto* hipsBody = rig.hips->AddComponent<engine::Rigidbody>();
  // Kinematic, so forces and gravity do not pull the hips away from the rest of the rig.
  hipsBody->SetKinematic(true);
  engine::GameObject* vision = Child(World(), body, "Vision");
  engine::GameObject* alert = Child(World(), body, "Alert", {0, 2, 0});
  enemy->enemyAnimator = animator;
  enemy->enemyRigidbody = rigidbody;
  enemy->characterHealth = life;
  enemy->characterPower = power;
  enemy->effectController = hit;
  enemy->collider = solid;
  enemy->triggerCollider = contact;
  enemy->_autoDamageController = sight;
  enemy->Hips = hipsBody;
  enemy->enemyVision = vision;
  enemy->alert = alert;
  enemy->isFreeToFight = true;
  // Other enemies are part of the level tree only and do not appear in the crew's list.
  if (secondStage) crewTemplate->GetComponent<Crew>()->enemyOnSecondStage.emplace_back(enemy);
  return root;
}

engine::GameObject* CrowdFixture::AddObject(const std::string& name, const engine::Vec3& position,
                                            engine::GameObject* parent) {
  // A given parent has to belong to the level template, or the new object is not instantiated with
  // it.
  return Child(World(), parent ? parent : levelTemplate, name, position);
}

void CrowdFixture::StartLevel() { level = World().Instantiate(*levelTemplate); }

// The path starts below the level root, as in "Crew/Anchor". Null before StartLevel or when
// nothing is found there.
engine::GameObject* CrowdFixture::Live(const std::string& path) const {
  if (!level) return nullptr;
  engine::Transform* found = level->GetTransform().Find(path);
  return found ? &found->GetGameObject() : nullptr;
}

// The shortcuts from here to Mover use Live's result unchecked: call them after StartLevel, with
// names that were added.
Player* CrowdFixture::LivePlayer(const std::string& name) const { return Live("Crew/" + name)->GetComponent<Player>(); }
Enemy* CrowdFixture::LiveEnemy(const std::string& name) const {
  return Live(name + "/Mover/Body")->GetComponent<Enemy>();
}
Crew* CrowdFixture::LiveCrew() const { return Live("Crew")->GetComponent<Crew>(); }
MobileInputHandler* CrowdFixture::Drag() const { return Live("Crew/Anchor")->GetComponent<MobileInputHandler>(); }
CrowdMoveController* CrowdFixture::Mover() const { return Live("Crew/Anchor")->GetComponent<CrowdMoveController>(); }

void CrowdFixture::PressAndDrag(const engine::Vec2& from) {
  // The pointer moves first, so a listener that reads it on the start event finds `from`. Later
  // movement is up to the test.
  engine::Input::System().SetPointerPosition(from);
  EventsManager::Instance().Send(EventKeys::GameDraggingStart);
}

void CrowdFixture::Release() { EventsManager::Instance().Send(EventKeys::GameDraggingEnd); }

}  // namespace testing_support
