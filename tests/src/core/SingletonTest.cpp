/*
 * Checks how the singleton bases and the engine-wide services are created, found again and
 * dropped. Lookups either find an existing component or make one, and they may happen before that
 * component's own creation hook, so setup has to run once whichever comes first. Templates are
 * used where several components must exist before any hook runs. The last tests separate services
 * that end with their scene, those that outlive it, and those that end with their world.
 */
#include <gtest/gtest.h>

#include "core/DelayManager.h"
#include "core/EventsManager.h"
#include "core/MonoCreateSingleton.h"
#include "core/SingletonMine.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/MobileAnalyticsClient.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

namespace {

class Service : public SingletonMine<Service> {
 public:
  int setups = 0;

 protected:
  void Setup() override { ++setups; }
};

class Registry : public Tallow::Tools::MonoCreateSingleton<Registry> {
 public:
  void Awake() override {
    MonoCreateSingleton::Awake();
    // A duplicate is not the instance and must not be marked persistent; this is also why its
    // object keeps the name "second" in the test below.
    if (IsInstance()) SetAsDontDestroy();
  }
};

/// Looks the service up from its own creation hook, before the service's hook ran.
class EarlyUser : public engine::Behaviour {
 public:
  Service* seen = nullptr;

 protected:
  void Awake() override { seen = Service::Instance(); }
};

class SingletonTest : public testing_support::WorldFixture {};

TEST_F(SingletonTest, SingletonMineCreatesANamedObjectAndSetsUpOnce) {
  Service* service = Service::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->GetGameObject().Name(), "[(anonymous namespace).Service]");
  EXPECT_EQ(service->setups, 1);
  EXPECT_EQ(Service::Instance(), service);
}

TEST_F(SingletonTest, FirstOfTwoBecomesTheInstanceAndTheOtherIsNeverSetUp) {
  engine::GameObject* user = Create("user");
  engine::GameObject* holder = World().CreateTemplateObject("holder");
  holder->AddComponent<Service>();
  holder->AddComponent<Service>();
  // Both services exist before any hook runs, as in a loaded scene; the user is awoken first.
  engine::GameObject* live = World().Instantiate(*holder);
  (void)user;
  auto services = live->GetComponents<Service>();
  ASSERT_EQ(services.size(), 2u);
  // The lookup settles on the first component in order; the second stays on the object but its
  // setup count remains 0.
  EXPECT_EQ(Service::Instance(), services[0]);
  EXPECT_EQ(services[0]->setups, 1);
  EXPECT_EQ(services[1]->setups, 0);
}

TEST_F(SingletonTest, LookupFromAnotherCreationHookSetsUpOnce) {
  engine::GameObject* scene = World().CreateTemplateObject("scene");
  // Created before the service's object so that its hook runs first and has to find a service that
  // is not yet set up.
  engine::GameObject* first = World().CreateTemplateObject("user", &scene->GetTransform());
  first->AddComponent<EarlyUser>();
  engine::GameObject* second = World().CreateTemplateObject("service", &scene->GetTransform());
  second->AddComponent<Service>();
  engine::GameObject* live = World().Instantiate(*scene);
  Service* service = live->GetTransform().Find("service")->GetGameObject().GetComponent<Service>();
  EXPECT_EQ(live->GetTransform().Find("user")->GetGameObject().GetComponent<EarlyUser>()->seen, service);
  EXPECT_EQ(service->setups, 1);
}

TEST_F(SingletonTest, MonoCreateSingletonDuplicatesRemoveThemselves) {
  // Asked before the first lookup, because Instance() creates the object when there is none.
  EXPECT_FALSE(Registry::HasInstance());
  Registry* first = Registry::Instance();
  EXPECT_EQ(first->GetGameObject().Name(), "Registry [DontDestroy]");
  // Marking it a second time must not add the suffix to the name again.
  first->SetAsDontDestroy();
  EXPECT_EQ(first->GetGameObject().Name(), "Registry [DontDestroy]");
  engine::GameObject* duplicate = Create("second");
  duplicate->AddComponent<Registry>();
  engine::Ref<engine::GameObject> duplicateRef = duplicate;
  EXPECT_EQ(duplicate->Name(), "second");
  // The duplicate's removal takes effect by the end of a frame, so the reference is only expected
  // to be empty after this step.
  Step();
  EXPECT_FALSE(duplicateRef);
  EXPECT_EQ(Registry::Instance(), first);
  World().DestroyImmediate(&first->GetGameObject());
  EXPECT_FALSE(Registry::HasInstance());
  EXPECT_EQ(World().FindObjectOfType<Registry>(), nullptr);  // HasInstance created nothing
}

TEST_F(SingletonTest, ServicesAcrossASceneReload) {
  EventsManager& bus = EventsManager::Instance();
  DelayManager* delays = DelayManager::Instance();
  EXPECT_EQ(delays->GetGameObject().Name(), "DelayManager");
  Service* before = Service::Instance();
  // Empties when the service is destroyed, which makes the end of the old one visible without
  // touching the raw pointer.
  engine::Ref<Service> beforeRef = before;
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  Step();
  EXPECT_FALSE(beforeRef);
  // The old service went with its scene, so this lookup makes a new one with a single setup of its
  // own. The delay manager and the bus keep their addresses.
  Service* after = Service::Instance();
  EXPECT_NE(after, nullptr);
  EXPECT_EQ(after->setups, 1);
  EXPECT_EQ(DelayManager::Instance(), delays);
  EXPECT_EQ(&EventsManager::Instance(), &bus);
}

TEST_F(SingletonTest, ANewWorldStartsWithNoneOfTheOldServices) {
  struct Handler : IEventHandler {
    int calls = 0;
    void OnEvent(const std::string&, const EventParameters&) override { ++calls; }
  } handler;
  EventsManager::Instance().Subscribe("Key", &handler, false);
  Registry::Instance();
  DelayManager::Instance();
  engine::MobileAnalyticsClient::Instance().ReportEvent("left behind");
  // The framework calls TearDown again after the test body, so the fixture's version has to bear a
  // second call.
  TearDown();  // ends this world

  engine::World next;
  EXPECT_FALSE(Registry::HasInstance());
  ASSERT_NE(DelayManager::Instance(), nullptr) << "made afresh in the new world";
  EXPECT_EQ(next.Find("DelayManager"), &DelayManager::Instance()->GetGameObject());
  EXPECT_EQ(engine::MobileAnalyticsClient::Instance().BufferedCount(), 0u);
  // The handler is still alive here, so a subscription carried over from the old world would show
  // up as a call.
  EventsManager::Instance().Send("Key");
  EXPECT_EQ(handler.calls, 0);
}

}  // namespace
