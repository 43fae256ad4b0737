#pragma once
// Reads a JSON value into a registered field, generically by the field's type descriptor, so
// that every component class of every layer is read the same way:
//
//   bool true/false · int an integer · float a number · string a string
//   enumeration the value's name ("gladiator")
//   vector2/3/4 [x, y(, z(, w))] · quaternion [x, y, z] Euler angles in degrees
//   colour [r, g, b] or [r, g, b, a], or "#rrggbb" / "#rrggbbaa"
//   object reference a path (ObjectPaths.h) or null
//   component reference a path to the object, or {"object": path, "index": n} when it has
//     several components of the class, or null
//   template reference a template's path or name, or null
//   asset reference the asset's name, or null
//   event [{"target": path, "component": "Class", "operation": "Op", "argument": v}, ...]
//   array a JSON array of exactly its length · list a JSON array
//
// References are queued in PendingReferences and filled once the whole file exists.

#include "platform/content/JsonReader.h"
#include "platform/content/PendingReferences.h"

namespace trifront {

class AssetCatalog;
class SceneObject;
struct FieldType;

class FieldReader {
 public:
  FieldReader(JsonReader& reader, PendingReferences& pending, const AssetCatalog& assets)
      : reader(reader), pending(pending), assets(assets) {}

  // `holder`: the object whose component holds the field; relative paths start there.
  void Read(const FieldType& type, void* slot, const nlohmann::json& value, const JsonCursor& at, SceneObject& holder);

 private:
  void ReadEnum(const FieldType& type, void* slot, const nlohmann::json& value, const JsonCursor& at);
  void ReadColor(void* slot, const nlohmann::json& value, const JsonCursor& at);
  void ReadComponentRef(const FieldType& type, void* slot, const nlohmann::json& value, const JsonCursor& at,
                        SceneObject& holder);
  void ReadAssetRef(const FieldType& type, void* slot, const nlohmann::json& value, const JsonCursor& at);
  void ReadEvent(void* slot, const nlohmann::json& value, const JsonCursor& at, SceneObject& holder);
  void ReadBinding(EventBinding& binding, const nlohmann::json& value, const JsonCursor& at, SceneObject& holder);
  void ReadContainer(const FieldType& type, void* slot, const nlohmann::json& value, const JsonCursor& at,
                     SceneObject& holder);

  JsonReader& reader;
  PendingReferences& pending;
  const AssetCatalog& assets;
};

}  // namespace trifront
