#pragma once
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiSystem.h"
#include "game/GameStateController.h"

namespace testing_support {

/// The preview scene (every screen over a small stand-in level) at 540 x 960,
/// with taps on UI elements through the real pointer dispatch.
class UiSceneFixture : public UiFixture {
 protected:
  /// Loads the preview scene with a stored level and money total and runs its first frame.
  void LoadPreview(int level = 3, int money = 100) {
    engine::Prefs::SetInt("Level", level);
    engine::Prefs::SetInt("Money", money);
    ASSERT_TRUE(World().GetSystem<engine::SceneSystem>().LoadSceneFile("scenes/UiPreview.json", "UiPreview"));
    Step();
  }

  template <class T>
  T* Find() {
    return World().FindObjectOfType<T>();
  }

  /// A component on the object at `path` below the scene root named `root`, or null.
  template <class T>
  T* At(const char* root, const char* path) {
    engine::GameObject* object = World().Find(root);
    engine::Transform* node = object ? object->GetTransform().Find(path) : nullptr;
    return node ? node->GetGameObject().GetComponent<T>() : nullptr;
  }
  std::string LabelAt(const char* root, const char* path) {
    const auto* label = At<engine::Text>(root, path);
    return label ? label->GetText() : "<no label at " + std::string(path) + ">";
  }

  Tallow::Game::GameStateController* Controller() { return Tallow::Game::GameStateController::Instance(); }
  Tallow::Game::EGameState State() { return Controller()->State(); }

  /// The centre of an element on the screen, in pixels.
  engine::Vec2 CentreOf(const engine::Component& element) {
    Ui().Layout();
    const auto* rect = element.GetComponent<engine::RectTransform>();
    return rect ? rect->ScreenRect().Center() : engine::Vec2{-1, -1};
  }
  void Tap(const engine::Component& element) { TapAt(CentreOf(element)); }

  /// The name of the scene the world runs now.
  std::string ActiveScene() { return World().GetSystem<engine::SceneSystem>().ActiveScene().name; }
};

}  // namespace testing_support
