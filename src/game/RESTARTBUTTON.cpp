/*
 * Ties a click on the button of the same object to a plain load of the game scene.
 */
#include "game/RESTARTBUTTON.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

THRONG_COMPONENT(RESTARTBUTTON, RESTARTBUTTON);

void RESTARTBUTTON::Start() {
  // An object without a button is left unhooked.
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &RESTARTBUTTON::Restart);
}

void RESTARTBUTTON::Restart() { engine::SceneManager::LoadScene("GameScene"); }
