/*
 * Visits the pick-up list where Money's full type is included, beyond the header's forward
 * declaration.
 */
#include "level/CashController.h"

#include "engine/object/ComponentRegistry.h"
#include "level/Money.h"

THRONG_COMPONENT(CashController, CashController);

void CashController::Fields(engine::FieldVisitor& f) { f("money", money); }
