/*
 * Registers the component and, on waking, enters the item in the camera manager's registry.
 */
#include "game/CameraItem.h"

#include "engine/object/ComponentRegistry.h"
#include "game/CameraManager.h"

THRONG_COMPONENT(Tallow::Tools::CameraItem, CameraItem);

namespace Tallow::Tools {

void CameraItem::Awake() { CameraManager::Instance()->SetCamera(this); }

}  // namespace Tallow::Tools
