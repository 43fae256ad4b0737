#pragma once
// Typed messages: a registered struct handed to every component of an object that receives
// it, beside the name-based Send that content uses. A message that carries more than one
// value is one of these, never a packed number.
//
//   struct Hit {
//     TRIFRONT_MESSAGE(Hit)
//     float amount = 0;
//     Vec3 point{0, 0, 0};
//   };
//   TRIFRONT_REGISTER(Soldier, Component) { type.Receive(&Soldier::OnHit); }  // void OnHit(const Hit&)
//   target.Send(Hit{.amount = 20, .point = p});
//
// Give every field an initializer, so a sender may name only some. Sending looks the
// receiver up in the class description and calls it; nothing is copied or allocated.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace trifront {

struct MessageInfo {
  std::string name;     // as written in TRIFRONT_MESSAGE
  std::string cppName;  // the struct's full name, for errors
  const std::type_info* type = nullptr;
  uint32_t id = 0;      // 1, 2, ... in registration order
};

class MessageRegistry {
 public:
  static MessageRegistry& Global();

  // Two structs registered under one name stop the program at start-up, naming both.
  const MessageInfo& Add(const char* name, const std::type_info& type);
  const MessageInfo* Find(std::string_view name) const;
  size_t Count() const { return messages.size(); }

 private:
  std::unordered_map<std::string, std::unique_ptr<MessageInfo>> messages;
};

}  // namespace trifront

// Inside a message struct, first thing. The struct stays an aggregate.
#define TRIFRONT_MESSAGE(M)                                                                 \
  static const ::trifront::MessageInfo& StaticMessage() {                                   \
    static const ::trifront::MessageInfo& info = ::trifront::MessageRegistry::Global().Add(#M, typeid(M)); \
    return info;                                                                            \
  }                                                                                         \
  static inline const bool trifrontMessageRegistered = (StaticMessage(), true);
