#pragma once
#include <map>

#include "core/MonoCreateSingleton.h"
#include "game/ECameraType.h"

namespace Tallow::Tools {

class CameraItem;

/// Registry of cameras by role; kept across scene loads, so entries of
/// destroyed items are dropped when they are looked up.
class CameraManager : public MonoCreateSingleton<CameraManager> {
 public:
  /// Registers or replaces the item of its type.
  void SetCamera(CameraItem* cameraItem);
  CameraItem* GetCamera(ECameraType cameraType);

 protected:
  void Awake() override;

 private:
  std::map<ECameraType, engine::Ref<CameraItem>> _cameras;
};

}  // namespace Tallow::Tools
