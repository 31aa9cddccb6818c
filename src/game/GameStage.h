/*
 * The level's two stages; GameData pairs them with stageNumber 1 and 2.
 */
#pragma once

enum class GameStage { stage1 = 0, stage2 = 1 };
