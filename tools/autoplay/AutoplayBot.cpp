#include "AutoplayBot.h"

#include "autoplay/RouteSteering.h"
#include "crowd/CrowdMoveController.h"
#include "crowd/MobileInputHandler.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameData.h"
#include "game/GameStateController.h"
#include "shop/Shop.h"
#include "ui/Screens/Shop/UIShopScreen.h"

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

namespace {
// Buttons wait this long after they appear, so their pop-in has finished.
constexpr int kButtonSettleFrames = 70;
// A press the drag input has not heard of after this many frames is tried again.
constexpr int kUnheardPressFrames = 10;
}  // namespace

AutoplayBot::AutoplayBot(engine::World& world, bool shopping, std::unique_ptr<CrowdSteering> steering)
    : world_(world),
      shopping_(shopping),
      steering_(steering ? std::move(steering) : std::make_unique<RouteSteering>()),
      watcher_(world) {}

void AutoplayBot::Finger(bool down, const engine::Vec2& at) {
  engine::InputSystem& input = engine::Input::System();
  input.SetPointerPosition(at);
  input.SetPointerDown(down);
  fingerDown_ = down;
}

void AutoplayBot::PressButton(const char* name) { PressButton(tapFrames_ > 0 ? nullptr : world_.Find(name)); }

void AutoplayBot::PressButton(engine::GameObject* button) {
  // A tap: down over the button this frame, up the next.
  if (tapFrames_ > 0) {
    if (--tapFrames_ == 0) Finger(false, engine::Input::System().PointerPosition());
    return;
  }
  const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  const engine::UiRect area = rect ? rect->ScreenRect() : engine::UiRect{};
  const engine::Vec2 centre = area.Center();
  // The settle time counts from when a tap there reaches the button.
  if (!rect || !Reaches(*button, centre)) {
    resultCooldown_ = 0;
    return;
  }
  if (++resultCooldown_ < kButtonSettleFrames) return;
  Finger(true, centre);
  tapFrames_ = 1;
  resultCooldown_ = 0;
}

bool AutoplayBot::Reaches(const engine::GameObject& button, const engine::Vec2& at) const {
  const auto* usable = button.GetComponent<engine::Button>();
  if (usable && !(usable->IsActiveAndEnabled() && usable->IsInteractable())) return false;
  auto* ui = world_.FindSystem<engine::UiSystem>();
  const engine::Graphic* hit = ui ? ui->Raycast(at) : nullptr;
  for (const engine::Transform* node = hit ? &hit->GetTransform() : nullptr; node; node = node->Parent()) {
    if (&node->GetGameObject() == &button) return true;
  }
  return false;
}

void AutoplayBot::BeforeFrame() {
  watcher_.Observe();
  auto* scenes = world_.FindSystem<engine::SceneSystem>();
  if (scenes && scenes->LoadCount() != sceneLoads_) {
    // A new load of the game scene: a new level begins in the main menu.
    sceneLoads_ = scenes->LoadCount();
    phase_ = Phase::Waiting;
    steering_->NewLevel();
    resultCooldown_ = 0;
    tapFrames_ = 0;
    if (fingerDown_) Finger(false, engine::Input::System().PointerPosition());
  }
  auto* controller = world_.FindObjectOfType<GameStateController>();
  if (!controller) return;
  const EGameState state = controller->State();

  switch (state) {
    case EGameState::MAIN_MENU:
      if (shopping_ && shoppedLevel_ != GameData::Level) {
        Shop();
        return;
      }
      PressButton("StartButton");
      return;
    case EGameState::GAME_ACTIVE:
      if (phase_ == Phase::Waiting || phase_ == Phase::Paused) phase_ = Phase::Steering;
      Steer();
      return;
    case EGameState::GAME_RESULT_WIN:
    case EGameState::GAME_RESULT_FAILED: {
      if (phase_ != Phase::Result) {
        phase_ = Phase::Result;
        if (fingerDown_) Finger(false, engine::Input::System().PointerPosition());
      }
      PressButton(state == EGameState::GAME_RESULT_WIN ? "NextButton" : "ContinueButton");
      return;
    }
    case EGameState::GAME_PAUSE:
      // The bot never pauses: this pause is the window's focus going or a
      // player's tap, so it comes back as a player would and plays on.
      if (phase_ != Phase::Paused) {
        phase_ = Phase::Paused;
        resultCooldown_ = 0;
        if (fingerDown_) Finger(false, engine::Input::System().PointerPosition());
      }
      PressButton("ContinueButton");
      return;
    default:
      return;
  }
}

void AutoplayBot::Shop() {
  using Tallow::UI::Screens::EScreenState;
  using Tallow::UI::Screens::Game::Shop::UIShopItem;
  auto* screen = world_.FindObjectOfType<Tallow::UI::Screens::Game::Shop::UIShopScreen>();
  if (!screen) {
    shoppedLevel_ = GameData::Level;
    return;
  }
  if (screen->ScreenState() != EScreenState::OPEN) {
    if (screen->ScreenState() != EScreenState::OPENING) PressButton("ShopButton");
    return;
  }
  // The cheapest upgrade the banked money pays for; looks change nothing in play.
  UIShopItem* cheapest = nullptr;
  int lowest = 0;
  for (UIShopItem* item : world_.FindObjectsOfType<UIShopItem>()) {
    if (item->kind != UIShopItem::Kind::Upgrade || item->index < 0 ||
        item->index >= static_cast<int>(kUpgrades.size())) {
      continue;
    }
    const int price = ::Shop::NextPrice(kUpgrades[static_cast<size_t>(item->index)]);
    if (price <= 0 || price > ::Shop::Money() || (cheapest && price >= lowest)) continue;
    cheapest = item;
    lowest = price;
  }
  if (cheapest && cheapest->_button) {
    PressButton(&cheapest->_button->GetGameObject());
    return;
  }
  if (tapFrames_ == 0 && resultCooldown_ + 1 >= kButtonSettleFrames) shoppedLevel_ = GameData::Level;
  PressButton("BackButton");
}

void AutoplayBot::Steer() {
  const engine::Vec2 pressPoint{static_cast<float>(engine::Screen::Width()) * 0.5f,
                                static_cast<float>(engine::Screen::Height()) * 0.35f};
  auto* mover = world_.FindObjectOfType<CrowdMoveController>();
  if (!mover) {
    // The bank door has switched the crowd anchor off: the second stage plays itself.
    phase_ = Phase::SecondStage;
    if (fingerDown_) Finger(false, engine::Input::System().PointerPosition());
    return;
  }
  const SteerCommand command = steering_->Next(world_, mover->GetTransform().Position());
  if (command.kind == SteerCommand::Kind::Lift) {
    if (fingerDown_) Finger(false, pressPoint);
    return;
  }
  if (!fingerDown_) {
    // The touch area takes the press once the play screen is up.
    if (world_.Find("TouchArea")) Finger(true, pressPoint);
    unheardFrames_ = 0;
    return;
  }
  MobileInputHandler* drag = mover->_mobileInputHandler.Get();
  if (drag && !drag->IsControlInputActive() && ++unheardFrames_ > kUnheardPressFrames) {
    Finger(false, pressPoint);  // the press went unheard (a screen was still fading): lift and press again
    return;
  }
  if (command.kind == SteerCommand::Kind::Hold) return;
  // Held inside the drag's reference circle, the finger works like a joystick:
  // the screen direction from the press point is the heading.
  const float reach = 0.08f * static_cast<float>(engine::Screen::Width());
  Finger(true, pressPoint + engine::Vec2{command.direction.x, command.direction.z} * reach);
}
