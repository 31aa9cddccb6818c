/*
 * Holds one camera item per type: items enter themselves through SetCamera, a later one replacing
 * an earlier one, and GetCamera looks them up.
 */
#include "game/CameraManager.h"

#include "engine/object/ComponentRegistry.h"
#include "game/CameraItem.h"

THRONG_COMPONENT(Tallow::Tools::CameraManager, CameraManager);

namespace Tallow::Tools {

void CameraManager::Awake() {
  MonoCreateSingleton::Awake();
  if (IsInstance()) SetAsDontDestroy();
}

void CameraManager::SetCamera(CameraItem* cameraItem) {
  if (cameraItem) _cameras[cameraItem->CameraType()] = cameraItem;
}

CameraItem* CameraManager::GetCamera(ECameraType cameraType) {
  auto it = _cameras.find(cameraType);
  if (it == _cameras.end()) return nullptr;
  // The reference no longer leads to an item, so its entry goes too.
  if (!it->second) {
    _cameras.erase(it);
    return nullptr;
  }
  return it->second.Get();
}

}  // namespace Tallow::Tools
