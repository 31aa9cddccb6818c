/*
 * Registers the component; its state and accessors are inline in the header.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(CanvasGroup, CanvasGroup);

}  // namespace engine
