#pragma once

/// Forgets every process-wide static that the state layer and its neighbours added: GameData's
/// records (settings, notice flags, reward chests, shop-day record), the request stand-in's test
/// starter, the analytics stand-in and the engine's random source (back to an unseeded source).
/// It belongs on the teardown list that runs when an engine is destroyed, so that each engine
/// starts a clean world; every new static of these layers adds its reset here.
void ResetGameStateStatics();
