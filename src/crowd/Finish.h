#pragma once
#include <cstdint>

#include "core/SingletonMine.h"
#include "engine/object/EventRegistry.h"

class Crew;

/// The finish line: removes every arriving character and declares the level
/// won, once, as soon as the arrivals reach the current team size.
class Finish : public SingletonMine<Finish> {
 public:
  static engine::Event<>& OnWin() { return engine::WorldEvent<>("Finish::OnWin"); }

  engine::Ref<Crew> _crew;
  int32_t playerForWin = 0;

 protected:
  void Setup() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void CrewOnUpdateCurrentPlayers(int count);
  void CheckForWin();
  bool won_ = false;
};
