/*
 * Fills the table of component types that Game::LoadDocument hands to LoadScene. The engine's
 * types and the game's go into one registry, which is built on first use and only read after that.
 */
#include "app/GameRegistry.hpp"

#include "flow/InputManager.hpp"
#include "flow/LevelManager.hpp"
#include "interface/CountdownRing.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionKinds.hpp"
#include "missions/MissionManager.hpp"
#include "powerups/Powerup.hpp"
#include "powerups/PowerupManager.hpp"
#include "powerups/SonicBlast.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/BestDistanceBuoy.hpp"
#include "presentation/CrashFeedback.hpp"
#include "presentation/FirstRunHint.hpp"
#include "presentation/MoveParticle.hpp"
#include "presentation/PointerWording.hpp"
#include "presentation/ProgressNotice.hpp"
#include "presentation/ResolutionManager.hpp"
#include "presentation/SmallBehaviours.hpp"
#include "submarine/PlayerManager.hpp"
#include "world/LevelGenerator.hpp"
#include "world/MovingLayer.hpp"
#include "world/ParticleLayer.hpp"
#include "world/PowerupLayer.hpp"
#include "world/ScrollingLayer.hpp"
#include "world/TorpedoIndicator.hpp"
#include "world/TorpedoLayer.hpp"

namespace korvana {

// A new game component needs its header included above and a line here before a scene file can
// name it. The registry is the caller's, and entries are added to whatever it already holds.
void RegisterGameComponents(ComponentRegistry& r) {
    r.Register<LevelManager>();
    r.Register<InputManager>();
    r.Register<LevelGenerator>();
    r.Register<MovingLayer>();
    r.Register<PowerupLayer>();
    r.Register<TorpedoLayer>();
    r.Register<TorpedoIndicator>();
    r.Register<ScrollingLayer>();
    r.Register<ParticleLayer>();
    r.Register<PlayerManager>();
    r.Register<PowerupManager>();
    r.Register<SonicBlast>();
    r.Register<Powerup>();
    // Each kind of mission is a type of its own and needs its own line, beside the manager's.
    r.Register<CoinMission>();
    r.Register<CollisionMission>();
    r.Register<CrashMission>();
    r.Register<DistanceMission>();
    r.Register<ShopMission>();
    r.Register<MissionManager>();
    r.Register<GUIManager>();
    r.Register<CountdownRing>();
    r.Register<AudioManager>();
    r.Register<ResolutionManager>();
    r.Register<FirstRunHint>();
    r.Register<BestDistanceBuoy>();
    r.Register<ProgressNotice>();
    r.Register<CrashFeedback>();
    r.Register<PointerWording>();
    r.Register<MoveParticle>();
    r.Register<Follow>();
    r.Register<SetAnimationSpeed>();
    r.Register<SetRenderingLayer>();
    r.Register<Button_LoadScene>();
    r.Register<Button_MoveBy_A>();
    r.Register<Effect_MoveBy_A>();
}

const ComponentRegistry& AllComponents() {
    // A local static is initialised once, even if several threads make the first call together,
    // and lives until the program ends. Callers can therefore keep the reference, and games in one
    // process share it.
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        RegisterEngineComponents(r);
        RegisterGameComponents(r);
        return r;
    }();
    return registry;
}

}  // namespace korvana
