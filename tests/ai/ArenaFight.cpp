/*
 * Plays a whole fight in the Arena scene without a player and keeps a journal of deaths. The
 * constructor sets up the engine and loads the scene; each Step advances one frame and then
 * attaches a journal to soldiers not seen before. Run repeats this until one team has nobody left
 * or time is up.
 */
#include "ArenaFight.h"

#include "platform/ai/AiSystem.h"
#include "platform/ai/AiTarget.h"
#include "platform/ai/Soldier.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/engine/Registry.h"
#include "platform/fps/FpsSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <fmt/format.h>

namespace trifront {

namespace {
// Writes a line into the fight's journal when its soldier dies.
class DeathJournal : public Component {
  TRIFRONT_COMPONENT(DeathJournal)
 public:
  // Must be set before the soldier can die, since OnAIDeath writes through it unchecked;
  // WatchNewSoldiers sets it as it adds the component.
  std::vector<std::string>* journal = nullptr;
  void OnAIDeath() {
    const auto* health = GetComponent<SoldierHealth>();
    const Vec3 at = GetTransform().Position();
    journal->push_back(fmt::format("{:.3f} {} killed by {} at ({:.2f}, {:.2f})", GetTime().time, Object().Name(),
                                   health ? health->hitBy : -1, at.x, at.z));
  }
};
TRIFRONT_REGISTER(DeathJournal, Component) { type.Operation("OnAIDeath", &DeathJournal::OnAIDeath); }
}  // namespace

ArenaFight::ArenaFight(uint64_t seed, const std::filesystem::path& navCache) {
  engine.SetService<PrefsStore>(&prefs);
  engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
  ai = &engine.AddSystem(std::make_unique<AiSystem>(engine));
  engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{navCache, 1}));
  engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
  // When the content cannot be installed the constructor stops here, with no scene loaded and
  // loaded not assigned.
  if (!ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content"))) return;
  // Seeded before the scene loads, so random numbers drawn from the engine during loading follow
  // the seed too.
  engine.GetRandom().Seed(seed);
  loaded = engine.LoadSceneNow("Arena");
}

ArenaFight::~ArenaFight() = default;

void ArenaFight::WatchNewSoldiers() {
  for (const auto& h : ai->Soldiers()) {
    Soldier* s = h.Get();
    // The journal component also marks a soldier as known, so each is counted and listed once
    // however often this runs.
    if (!s || s->GetComponent<DeathJournal>()) continue;
    s->Object().AddComponent<DeathJournal>().journal = &deaths;
    bodies.push_back(&s->Object());
    ++soldierCount;
  }
}

void ArenaFight::Step() {
  engine.Step(kFrame);
  // After the engine's step, so that soldiers who appeared during it are picked up before the next
  // one.
  WatchNewSoldiers();
}

int ArenaFight::Alive(int team) const {
  int n = 0;
  for (const auto& h : ai->Soldiers()) {
    const Soldier* s = h.Get();
    if (s && s->Team() == team) ++n;
  }
  return n;
}

int ArenaFight::Bodies() const {
  int n = 0;
  // Counts the watched objects that still exist, whether their soldiers are alive or dead.
  for (const ObjectHandle& b : bodies) n += b.Get() ? 1 : 0;
  return n;
}

// No soldier is counted until the first Step, and without that test both teams would look beaten
// and Run would end at once.
bool ArenaFight::Over() const { return soldierCount > 0 && (Alive(0) == 0 || Alive(1) == 0); }

// The limit is compared with the engine's total time, not the time since this call: a second
// Run(30) after 30 seconds takes no step.
void ArenaFight::Run(double maxSeconds) {
  while (!Over() && Seconds() < maxSeconds) Step();
}

double ArenaFight::Seconds() const { return const_cast<Engine&>(engine).GetTime().time; }

uint64_t ArenaFight::Shots() const { return ai->ShotsFired(); }

}  // namespace trifront
