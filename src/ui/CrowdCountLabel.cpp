/*
 * Keeps a number above the crowd in step with the team's size. Crew events change the text and
 * start the bump, while LateUpdate decides each frame whether the label shows and where it stands.
 */
#include "ui/CrowdCountLabel.h"

#include <vector>

#include "crowd/Crew.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/GameData.h"
#include "game/GameStateController.h"
#include "game/ViewFit.h"

THRONG_COMPONENT(CrowdCountLabel, CrowdCountLabel);

void CrowdCountLabel::OnEnable() {
  WhileEnabled(Crew::OnUpdateCurrentPlayers().Subscribe(this, &CrowdCountLabel::ShowCount));
  // Taking the present size here means a later event with the same number does not bump. Without a
  // crew, -1 leaves the authored text alone.
  if (const Crew* crew = engine::FindObjectOfType<Crew>()) count_ = static_cast<int>(crew->currentPlayers.size());
  if (text && count_ >= 0) text->SetText(std::to_string(count_));
}

void CrowdCountLabel::ShowCount(int count) {
  const bool changed = count != count_;
  count_ = count;
  if (text) text->SetText(std::to_string(count));
  if (!changed || !text) return;
  engine::Transform& label = text->GetTransform();
  label.SetLocalScale(engine::Vec3{1, 1, 1} * bumpScale);
  engine::Tweens::Scale(label, {1, 1, 1}, bumpSeconds).SetLink(text.Get());
}

void CrowdCountLabel::LateUpdate() {
  Crew* crew = engine::FindObjectOfType<Crew>();
  std::vector<engine::Vec3> feet;
  const auto* game = engine::FindObjectOfType<Tallow::Game::GameStateController>();
  const bool playing = game && game->State() == Tallow::Game::EGameState::GAME_ACTIVE;
  const bool firstStage = GameData::Instance()->_gameStage == GameStage::stage1;
  // Outside play or the first stage the list stays empty, leaving no crowd to frame.
  if (crew && firstStage && playing) crew->FramedPoints(feet);
  engine::Vec3 min, max;
  const bool crowd = CharactersBox(feet, min, max);
  if (shown) shown->SetActive(crowd);
  if (!crowd || !place) return;
  place->anchor = nullptr;
  // Centred in x and z: a box from x = -1 to 3 puts the label at x = 1.
  place->offset = {(min.x + max.x) * 0.5f, max.y + height, (min.z + max.z) * 0.5f};
  place->Place();
}
