/*
 * Registers the agent's fields and passes its requests on to the engine's navigation system, which
 * does the work. Enabling claims the object's transform and then adds the agent to the system;
 * disabling undoes both. Without a navigation system, SetDestination and Warp return false and
 * ResetPath does nothing.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/TransformWriters.h"
#include "platform/nav/NavSystem.h"

namespace trifront {

TRIFRONT_REGISTER(NavMeshAgent, Component) {
  type.Field("speed", &NavMeshAgent::speed);
  type.Field("acceleration", &NavMeshAgent::acceleration);
  type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  type.Field("radius", &NavMeshAgent::radius);
  type.Field("height", &NavMeshAgent::height);
  type.Field("isStopped", &NavMeshAgent::isStopped);
  type.Operation("ResetPath", &NavMeshAgent::ResetPath);
}

NavSystem* NavMeshAgent::System() const {
  NavSystem* system = GetEngine().GetSystem<NavSystem>();
  if (!system) Log::Error("NavMeshAgent on '{}': the engine has no navigation system", Object().Path());
  return system;
}

void NavMeshAgent::OnEnable() {
  TransformWriters::Claim(Object(), *this, "moves it");
  if (NavSystem* s = System()) s->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  TransformWriters::Release(Object(), *this);
  // Looks the system up directly instead of through System(), so that disabling an agent in an
  // engine without one logs no error.
  if (NavSystem* s = GetEngine().GetSystem<NavSystem>()) s->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  NavSystem* s = System();
  return s && s->SetAgentDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (NavSystem* s = System()) s->ResetAgentPath(*this);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  NavSystem* s = System();
  return s && s->WarpAgent(*this, position);
}

}  // namespace trifront
