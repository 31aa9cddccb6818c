#include "crowd/Finish.h"

#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/Collider.h"

THRONG_COMPONENT(Finish, Finish);

void Finish::Setup() {
  _crew = engine::FindObjectOfType<Crew>();
  playerForWin = 0;
}

// A member dying after the others arrived shrinks the team to the arrivals:
// that is a win too, so the team size is watched as well as the arrivals.
void Finish::OnEnable() {
  WhileEnabled(Crew::OnUpdateCurrentPlayers().Subscribe(this, &Finish::CrewOnUpdateCurrentPlayers));
}

void Finish::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (!object.GetComponent<Player>()) return;
  engine::Destroy(&object);
  ++playerForWin;
  CheckForWin();
}

void Finish::CrewOnUpdateCurrentPlayers(int) { CheckForWin(); }

void Finish::CheckForWin() {
  if (won_ || playerForWin == 0 || !_crew) return;
  if (playerForWin < static_cast<int32_t>(_crew->currentPlayers.size())) return;
  won_ = true;
  OnWin().Invoke();
}
