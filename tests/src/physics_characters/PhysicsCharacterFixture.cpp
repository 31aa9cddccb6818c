/*
 * Builds the characters, obstacles and ground used by the physics character tests. A character is
 * put together as a template: root components first, then the input child, then one child per
 * hand, with the references between them assigned by hand along the way. Only then is the template
 * instantiated, and callers get the CustomCharacter of the instance, not of the template.
 * Obstacles and ground skip that step and are handed out as created.
 */
#include "PhysicsCharacterFixture.h"

#include "crowd/Player.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace testing_support {

CustomCharacter* PhysicsCharacterFixture::MakeCharacter(const std::string& name, const engine::Vec3& position,
                                                        std::initializer_list<engine::Vec3> hands, bool withBody) {
  // Built as a template and instantiated, as scenes are, so every object exists when the first one wakes.
  engine::GameObject* root = World().CreateTemplateObject(name);
  root->GetTransform().SetPosition(position);
  root->AddComponent<HealthComponent>();
  root->AddComponent<APRController>();
  auto* player = root->AddComponent<Player>();
  auto* collision = root->AddComponent<CharacterCollisionController>();
  collision->_character = player;
  root->AddComponent<WeaponController>()->_character = player;
  auto* mover = root->AddComponent<MoveController>();
  auto* character = root->AddComponent<CustomCharacter>();
  engine::GameObject* input = World().CreateTemplateObject("Input", &root->GetTransform());
  character->_inputBehaviour = input->AddComponent<CustomInputHandler>();
  character->_hideRootTarget = root;
  mover->customCharacter = character;
  if (withBody) {
    root->AddComponent<engine::Rigidbody>()->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.2f);
    // Raised by half the height (1.2 / 2), so the root's position marks the feet and not the
    // middle.
    capsule->SetCenter({0, 0.6f, 0});
    auto* entity = root->AddComponent<CollisionEntity>();
    entity->_characterCollision = collision;
    entity->_canSendCollisions = true;
  }
  int index = 0;
  // Names and _takeComponents follow the list order, so Hand(character, 1) is "Hand1". An empty
  // list adds no hands.
  for (const engine::Vec3& at : hands) {
    engine::GameObject* hand = World().CreateTemplateObject("Hand" + std::to_string(index++), &root->GetTransform());
    hand->GetTransform().SetLocalPosition(at);
    hand->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* sphere = hand->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.2f);
    sphere->SetTrigger(true);
    auto* entity = hand->AddComponent<CollisionEntity>();
    entity->_characterCollision = collision;
    entity->_canTakeObstacle = true;
    entity->_canSendCollisions = true;
    auto* grab = hand->AddComponent<AutoTakeComponent>();
    grab->_takePoint = &hand->GetTransform();
    collision->_takeComponents.emplace_back(grab);
  }
  // Runs last, when all the components it may look up exist, and before Instantiate, so the
  // instance is made from the completed template.
  character->OnValidate();
  return World().Instantiate(*root)->GetComponent<CustomCharacter>();
}

AutoTakeComponent* PhysicsCharacterFixture::Hand(CustomCharacter& character, int index) const {
  // at() throws on an index past the last hand; a negative one turns into a huge size_t and throws
  // too.
  return character.CharacterCollision()->_takeComponents.at(static_cast<size_t>(index)).Get();
}

TakableObstacle* PhysicsCharacterFixture::MakeObstacle(const std::string& name, const engine::Vec3& position) {
  engine::GameObject* box = Create(name);
  box->GetTransform().SetPosition(position);
  box->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
  auto* body = box->AddComponent<engine::Rigidbody>();
  auto* obstacle = box->AddComponent<TakableObstacle>();
  obstacle->_rigidbody = body;
  return obstacle;
}

engine::GameObject* PhysicsCharacterFixture::Ground() {
  engine::GameObject* ground = Create("Ground");
  // Half the box's height of 1 below zero, which puts the top face at y = 0.
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  return ground;
}

}  // namespace testing_support
