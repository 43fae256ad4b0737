#pragma once
// The game's sound switch ("isSound"), applied the same way by the menu and the missions.

namespace trifront {

class Engine;

// Sets `mute` of every sound source in the loaded scenes and the kept objects, those on
// inactive objects too, so a panel that opens later does not bring the sound back.
void SetMuteOfEverySource(Engine& engine, bool mute);
// "isSound" 1 unmutes every source, 0 (or never stored) mutes them, any other value leaves them.
void ApplyStoredSoundSwitch(Engine& engine);

}  // namespace trifront
