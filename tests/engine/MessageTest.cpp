/*
 * Sends typed message structs and calls by name to an object and checks which of its components
 * receive them. A class registers its receivers, a subclass inherits or replaces them, and the
 * sender walks the components in the order they were added. Each Target writes a line to a static
 * list and may then destroy or switch off something, which tests that the walk looks again before
 * each call. Typed sends and sends by name are expected to follow the same rules.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Registry.h"

#include <gmock/gmock.h>

namespace trifront::testing {
namespace {

using ::testing::ElementsAre;

enum class HitZone { Body, Head, Limb };
enum class DamageKind { Bullet, Explosion };

// Carries several kinds of values, a handle and enums among them, to show that a typed message
// delivers its fields intact.
struct Hit {
  TRIFRONT_MESSAGE(Hit)
  float amount = 0;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  ObjectHandle attacker{};  // every field has an initializer, so senders may name only some
  HitZone zone = HitZone::Body;
  DamageKind kind = DamageKind::Bullet;
};

struct Heal {
  TRIFRONT_MESSAGE(Heal)
  float amount = 0;
};

// What a handler does to the object or to the next receiver before it returns.
enum class Then { Nothing, DeactivateObject, DestroyObject, DestroyNext, DisableNext };

class Target : public Component {
  TRIFRONT_COMPONENT(Target)
 public:
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }
  std::string label = "t";
  Then then = Then::Nothing;
  Hit last;

  // Keeps a copy of the message, since the reference is to the sender's own value and a test reads
  // the fields after Send has returned.
  void OnHit(const Hit& hit) {
    last = hit;
    Receive("hit");
  }
  // The receiver for sends by name. It is registered as an operation under the text "Damage", with
  // one float argument.
  void Damage(float) { Receive("damage"); }

 protected:
  // Records the call first, then carries out what the test asked for, so a receiver that destroys
  // its own object still shows up in the list.
  void Receive(const std::string& what) {
    Seen().push_back(label + " " + what);
    auto& all = Object().Components();
    Component* next = nullptr;
    // Finds the component added right after this one. Among a, b and c, the next of a is b, while
    // c has none and next stays null. Writing i + 1 < size also avoids the wrap of size() - 1 on
    // an empty list.
    for (size_t i = 0; i + 1 < all.size(); ++i) {
      if (all[i].get() == this) next = all[i + 1].get();
    }
    switch (then) {
      case Then::Nothing: break;
      case Then::DeactivateObject: Object().SetActive(false); break;
      case Then::DestroyObject: GetEngine().Destroy(Object()); break;
      case Then::DestroyNext: if (next) GetEngine().Destroy(*next); break;
      case Then::DisableNext: if (next) next->SetEnabled(false); break;
    }
  }
};
TRIFRONT_REGISTER(Target, Component) {
  type.Receive(&Target::OnHit);
  type.Operation("Damage", &Target::Damage);
}

// Receives hits through its base and heals on its own.
class Medic : public Target {
  TRIFRONT_COMPONENT(Medic)
 public:
  void OnHeal(const Heal&) { Receive("heal"); }
};
// Naming Target as the base brings in its receiver for Hit, so only Heal has to be registered
// here.
TRIFRONT_REGISTER(Medic, Target) { type.Receive(&Medic::OnHeal); }

// Overrides its base's receiver.
class Armoured : public Target {
  TRIFRONT_COMPONENT(Armoured)
 public:
  void OnArmouredHit(const Hit&) { Receive("armour"); }
};
// The handler's parameter picks the message, so this takes the place of Target::OnHit for Hit
// although the method has another name. Only "armour" is recorded, not "hit" as well.
TRIFRONT_REGISTER(Armoured, Target) { type.Receive(&Armoured::OnArmouredHit); }

class MessageTest : public EngineTest {
 protected:
  // The list is static and outlives each test, so it is emptied before every one.
  MessageTest() { Target::Seen().clear(); }
  template <class T>
  T& Add(SceneObject& o, std::string label) {
    T& t = o.AddComponent<T>();
    t.label = std::move(label);
    return t;
  }
};

TEST_F(MessageTest, ATypedMessageReachesEveryReceiverWithAllItsValues) {
  SceneObject& attacker = Make("Attacker");
  SceneObject& o = Make("Soldier");
  Target& plain = Add<Target>(o, "plain");
  Add<Medic>(o, "medic");
  Add<Armoured>(o, "armoured");
  // Has no receiver for Hit or Heal and must simply be passed over.
  AddRecorder(o, "bystander");

  o.Send(Hit{.amount = 25, .point = {1, 2, 3}, .normal = {0, 0, -1}, .attacker = &attacker,
             .zone = HitZone::Head, .kind = DamageKind::Explosion});
  o.Send(Heal{.amount = 5});

  EXPECT_THAT(Target::Seen(), ElementsAre("plain hit", "medic hit", "armoured armour", "medic heal"));
  EXPECT_EQ(plain.last.amount, 25);
  EXPECT_EQ(plain.last.point, Vec3(1, 2, 3));
  EXPECT_EQ(plain.last.normal, Vec3(0, 0, -1));
  EXPECT_EQ(plain.last.attacker.Get(), &attacker);
  EXPECT_EQ(plain.last.zone, HitZone::Head);
  EXPECT_EQ(plain.last.kind, DamageKind::Explosion);
}

TEST_F(MessageTest, AnInactiveObjectReceivesNothing) {
  SceneObject& o = Make("Soldier");
  Add<Target>(o, "t");
  o.SetActive(false);
  o.Send(Hit{});
  o.Send("Damage", 1.0f);
  EXPECT_TRUE(Target::Seen().empty());
}

// Three receivers; the first does something to the object or the second before returning.
TEST_F(MessageTest, EachReceiverIsCheckedAgainBeforeItIsCalled) {
  struct Case {
    Then then;
    std::vector<std::string> seen;  // of the three receivers a, b, c
  };
  const Case cases[] = {
      {Then::Nothing, {"a", "b", "c"}},
      {Then::DeactivateObject, {"a"}},
      {Then::DestroyObject, {"a"}},
      {Then::DestroyNext, {"a", "c"}},
      {Then::DisableNext, {"a", "b", "c"}},  // disabled components still receive, as by name
  };
  // Runs every case through both ways of sending. Destroying the next component takes effect for
  // the walk at once, although the component is freed only at the end of the frame, so b is
  // skipped and c still receives.
  for (bool typed : {true, false}) {
    for (const Case& c : cases) {
      Target::Seen().clear();
      SceneObject& o = Make("Soldier");
      Add<Target>(o, "a").then = c.then;
      Add<Target>(o, "b");
      Add<Target>(o, "c");
      if (typed) {
        o.Send(Hit{.amount = 1});
      } else {
        o.Send("Damage", 1.0f);
      }
      std::vector<std::string> expected;
      for (const auto& label : c.seen) expected.push_back(label + (typed ? " hit" : " damage"));
      EXPECT_EQ(Target::Seen(), expected) << "typed " << typed << ", case " << static_cast<int>(c.then);
      // Each case gets a new object, so the old one is cleared away before the next is made.
      engine.Destroy(o);
      Frames(1);
    }
  }
}

TEST_F(MessageTest, AHandlerThatDestroysTheObjectDoesNotFreeItUnderTheSender) {
  SceneObject& o = Make("Soldier");
  const ObjectHandle handle(&o);
  Add<Target>(o, "a").then = Then::DestroyObject;
  o.Send(Hit{});
  EXPECT_TRUE(handle);  // freed at the end of the frame, as every destruction is
  Frames(1);
  EXPECT_FALSE(handle);
}

TEST(MessageRegistryTest, MessagesAreFoundByName) {
  const MessageInfo* hit = MessageRegistry::Global().Find("Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, &Hit::StaticMessage());
  EXPECT_NE(hit->id, Heal::StaticMessage().id);
  EXPECT_EQ(MessageRegistry::Global().Find("Nothing"), nullptr);
}

struct OtherHit {};

// The death test runs the statement in a child process, which has to stop with a message that
// matches the pattern. A silent overwrite would send one struct's messages to handlers for the
// other.
TEST(MessageRegistryDeathTest, TwoStructsUnderOneNameStopTheProgramNamingBoth) {
  EXPECT_DEATH(MessageRegistry::Global().Add("Hit", typeid(OtherHit)),
               "message name 'Hit' is registered by both .*Hit and .*OtherHit");
}

}  // namespace
}  // namespace trifront::testing
