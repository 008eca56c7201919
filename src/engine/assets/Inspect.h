#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Asset;
class Behaviour;
class Object;
struct FieldType;

// The described fields as JSON, the way a debug inspector shows them: references as
// "@<object name>" or "@<object name>/<Type>", assets by key.
nlohmann::json Inspect(const Behaviour& component);
nlohmann::json Inspect(const Asset& asset);
// One described value, named the same way.
nlohmann::json InspectValue(const FieldType& type, const void* value);
// The object's header, components (by registered type name) and children.
nlohmann::json Inspect(const Object& object);

}  // namespace engine
