/*
 * Moves authored fields between JSON and live C++ values, using the kinds and function pointers of
 * FieldType instead of the described types themselves. ReadFields matches each JSON member to a
 * field and ReadValue switches on its kind, the two recursing through structs and lists. The first
 * failure fills ReadError and ends the whole read, and fields read before it keep their new
 * values. References and assets go through the linker when read and the namer when dumped;
 * DumpFields and DumpValue walk the same tables the other way.
 */
#include "engine/reflect/FieldJson.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

using nlohmann::json;

namespace {

// The longest text ShownValue returns, in bytes and with its dots.
constexpr std::size_t kShownChars = 40;

// A cut may split a character; it shows as a replacement mark instead of failing the dump.
std::string Dumped(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Appends `j` to `out` until `out` is past `limit`; a value is never written out whole only to
// be cut, and every nesting level adds a character, so the walk stays shallow.
void AppendShort(const json& j, std::string& out, std::size_t limit) {
  // Being past the limit is the signal to stop, and also how ShownValue learns that something was
  // cut.
  if (out.size() > limit) return;
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // Takes one byte more than the room left, so a cut string always ends past the limit: with 40
    // and an empty `out`, 41 bytes are kept and the quotes make 43 or more.
    out += Dumped(json(s.substr(0, limit + 1 - std::min(out.size(), limit))));
  } else if (!j.is_structured()) {
    out += Dumped(j);
  } else {
    const bool object = j.is_object();
    out += object ? '{' : '[';
    bool first = true;
    // A long array stops after the element that crosses the limit. The closing bracket is still
    // added, and ShownValue trims it off with the rest.
    for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it, first = false) {
      if (!first) out += ',';
      if (object) out += Dumped(json(it.key())) + ':';
      AppendShort(it.value(), out, limit);
    }
    out += object ? '}' : ']';
  }
}

// The result is always false, so callers can return it directly or put it after ||. File is left
// for others to set.
bool Fail(ReadError& error, const std::string& path, std::string expected, const json& got) {
  error.Path = path.empty() ? "/" : path;
  error.Expected = std::move(expected) + ", got " + ShownValue(got);
  return false;
}

// A JSON number as a float, unless a float cannot hold it.
bool ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // The negated test also rejects NaN, which fails every comparison. It has to come before the
  // cast, as converting 1e39 to a float is undefined.
  if (!(std::fabs(d) <= FLT_MAX)) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadFloats(const json& j, float* out, size_t count) {
  if (!j.is_array() || j.size() != count) return false;
  // Writes as it goes: [1, "x", 3] fails with the first float already stored.
  for (size_t i = 0; i < count; ++i)
    if (!ReadFloat(j[i], out[i])) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadHexColour(const std::string& s, Color& out) {
  // Only "#" with six or eight digits passes, and the odd length ensures that s[i + 1] below stays
  // inside the string.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Alpha starts at 1, so a colour of six digits is opaque.
  float channels[4] = {1, 1, 1, 1};
  // i steps over digit pairs while c counts channels: "#FF8000" visits 1, 3 and 5 and gives 1,
  // 128/255 (about 0.502) and 0.
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool ReadColour(const json& j, Color& out) {
  if (j.is_string()) return ReadHexColour(j.get<std::string>(), out);
  float c[4] = {1, 1, 1, 1};
  // The size is checked first because ReadFloats writes j.size() floats into the four slots of c.
  // Channels are not clamped, so [2, 0, 0] is accepted.
  if (!j.is_array() || (j.size() != 3 && j.size() != 4) || !ReadFloats(j, c, j.size()))
    return false;
  out = Color{c[0], c[1], c[2], c[3]};
  return true;
}

enum class Integral { No, Yes, Beyond };

// A whole JSON number as a long long; Beyond when it is whole but a long long cannot hold it.
Integral ReadInteger(const json& j, long long& out) {
  // Must come before the signed test: nlohmann's is_number_integer is true for unsigned numbers
  // too, and 2^63 read as a long long would turn negative.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (std::cmp_greater(u, std::numeric_limits<long long>::max())) return Integral::Beyond;
    out = static_cast<long long>(u);
    return Integral::Yes;
  }
  if (j.is_number_integer()) {
    out = j.get<long long>();
    return Integral::Yes;
  }
  if (!j.is_number_float()) return Integral::No;
  const double d = j.get<double>();
  // 3.0 counts as the integer 3 and 3.5 does not. NaN differs from its own floor and so is No,
  // while an infinity equals its floor and ends in Beyond.
  if (std::floor(d) != d) return Integral::No;
  // 2^63 is exact as a double; the cast of anything at or past it is undefined.
  const double limit = std::ldexp(1.0, 63);
  // The two ends differ because -2^63 fits a long long and 2^63 does not.
  if (d < -limit || d >= limit) return Integral::Beyond;
  out = static_cast<long long>(d);
  return Integral::Yes;
}

std::string Number(double value) {
  char text[32];
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // the buffer always suffices.
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// "expected <what> from <min> to <max>": the tighter of the type's and the field's bounds.
std::string Between(const char* what, double typeMin, double typeMax, const FieldRange& range) {
  // An unsigned char field with Range(1, 1000) reads "from 1 to 255".
  return std::string("expected ") + what + " from " + Number(std::max(typeMin, range.Min)) +
         " to " + Number(std::min(typeMax, range.Max));
}

bool ReadIntegerField(const FieldType& type, void* value, const json& j, const std::string& path,
                      const FieldRange& range, ReadError& error) {
  long long i = 0;
  const Integral read = ReadInteger(j, i);
  if (read == Integral::No) return Fail(error, path, DescribeKind(type), j);
  // SetInt casts without checking, so the type's bounds must be tested before it. They are those
  // of an enum's underlying type: a number that matches no enumerator still passes.
  if (read == Integral::Beyond || i < type.IntMin || i > type.IntMax ||
      !range.Contains(static_cast<double>(i)))
    return Fail(error, path,
                Between("an integer", static_cast<double>(type.IntMin),
                        static_cast<double>(type.IntMax), range),
                j);
  type.SetInt(value, i);
  return true;
}

template <class F>
bool ReadFloatingField(const FieldType& type, F& value, const json& j, const std::string& path,
                       const FieldRange& range, ReadError& error) {
  if (!j.is_number()) return Fail(error, path, DescribeKind(type), j);
  const double d = j.get<double>();
  constexpr double kMax = std::numeric_limits<F>::max();
  // The range is tested on the double, before narrowing. A JSON 0.1 meets a maximum of 0.1, while
  // 0.1f widened again is slightly larger and would fail.
  if (!(std::fabs(d) <= kMax) || !range.Contains(d))
    return Fail(error, path, Between("a number", -kMax, kMax, range), j);
  value = static_cast<F>(d);
  return true;
}

bool ReadReference(const FieldType& type, void* value, const json& j, const std::string& path,
                   IFieldLinker* linker, ReadError& error) {
  // Null clears the reference and needs no linker; without one, any string is refused.
  if (j.is_null()) return type.SetRef(value, nullptr);
  if (!j.is_string() || !linker) return Fail(error, path, DescribeKind(type), j);
  // The linker is not given the path, so it is put in the error beforehand. Unlike Fail, this
  // keeps an empty path empty, which ReadError::Describe allows for.
  error.Path = path;
  return linker->LinkRef(j.get<std::string>(), type, value, error);
}

bool ReadAsset(const FieldType& type, void* value, const json& j, const std::string& path,
               IFieldLinker* linker, ReadError& error) {
  if (j.is_null()) return type.SetAsset(value, nullptr);
  if (!j.is_string() || !linker) return Fail(error, path, DescribeKind(type), j);
  error.Path = path;
  return linker->LinkAsset(j.get<std::string>(), type, value, error);
}

bool ReadList(const FieldType& type, void* value, const json& j, const std::string& path,
              IFieldLinker* linker, ReadError& error, const FieldRange& range) {
  if (!j.is_array()) return Fail(error, path, DescribeKind(type), j);
  // Emptying first makes every element start fresh. Otherwise a struct already in the list would
  // keep its old values for members the JSON leaves out.
  type.Resize(value, 0);
  type.Resize(value, j.size());
  // The field's range applies to each element, through nested lists too. Paths gain the index, so
  // a bad third item of "/sizes" is reported at "/sizes/2".
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadValue(*type.Element, type.At(value, i), j[i], path + "/" + std::to_string(i), linker,
                   error, range))
      return false;
  return true;
}

}  // namespace

std::string ShownValue(const json& j) {
  std::string text;
  AppendShort(j, text, kShownChars);
  // A text of exactly 40 bytes is shown whole; one of 41 becomes its first 37 and three dots.
  if (text.size() > kShownChars) text = text.substr(0, kShownChars - 3) + "...";
  return text;
}

std::string ReadError::Describe() const {
  return File + " at " + (Path.empty() ? "/" : Path) + ": " + Expected;
}

std::string DescribeKind(const FieldType& type) {
  // No default case, so compilers that check enum switches can warn when a FieldKind is added
  // without its words.
  switch (type.Kind) {
    case FieldKind::Bool:
      return "expected true or false";
    case FieldKind::Int:
    case FieldKind::Enum:
      return "expected an integer";
    case FieldKind::Float:
    case FieldKind::Double:
      return "expected a number";
    case FieldKind::String:
      return "expected a string";
    case FieldKind::Vector2:
      return "expected an array of 2 numbers";
    case FieldKind::Vector3:
      return "expected an array of 3 numbers";
    case FieldKind::Vector4:
      return "expected an array of 4 numbers";
    case FieldKind::Rotation:
      return "expected Euler degrees [x, y, z]";
    case FieldKind::Colour:
      return "expected a colour [r, g, b, a] or \"#RRGGBB\"";
    case FieldKind::ObjectRef:
      return "expected an object reference \"@id\" or null";
    case FieldKind::ComponentRef:
      return "expected a component reference \"@id/Type\", \"@id\", a prefab key or null";
    case FieldKind::AssetRef:
      return "expected an asset key or null";
    case FieldKind::Service:
      return "expected nothing (the container injects this field)";
    case FieldKind::Struct:
      return "expected an object";
    case FieldKind::List:
      return "expected an array";
  }
  return "expected a value";
}

bool ReadValue(const FieldType& type, void* value, const json& j, const std::string& path,
               IFieldLinker* linker, ReadError& error, const FieldRange& range) {
  switch (type.Kind) {
    case FieldKind::Bool:
      // Strict on purpose of type: 0, 1 and "true" are refused, not converted.
      if (!j.is_boolean()) return Fail(error, path, DescribeKind(type), j);
      *static_cast<bool*>(value) = j.get<bool>();
      return true;
    case FieldKind::Int:
    case FieldKind::Enum:
      return ReadIntegerField(type, value, j, path, range, error);
    case FieldKind::Float:
      return ReadFloatingField(type, *static_cast<float*>(value), j, path, range, error);
    case FieldKind::Double:
      return ReadFloatingField(type, *static_cast<double*>(value), j, path, range, error);
    case FieldKind::String:
      if (!j.is_string()) return Fail(error, path, DescribeKind(type), j);
      *static_cast<std::string*>(value) = j.get<std::string>();
      return true;
    case FieldKind::Vector2:
      // The vector kinds pass the address of x and count on the other components following it in
      // memory as floats.
      return ReadFloats(j, &static_cast<Vec2*>(value)->x, 2) ||
             Fail(error, path, DescribeKind(type), j);
    case FieldKind::Vector3:
      return ReadFloats(j, &static_cast<Vec3*>(value)->x, 3) ||
             Fail(error, path, DescribeKind(type), j);
    case FieldKind::Vector4:
      return ReadFloats(j, &static_cast<Vec4*>(value)->x, 4) ||
             Fail(error, path, DescribeKind(type), j);
    case FieldKind::Rotation: {
      // Read into a local first, so a bad array leaves the rotation as it was.
      Vec3 degrees;
      if (!ReadFloats(j, &degrees.x, 3)) return Fail(error, path, DescribeKind(type), j);
      *static_cast<Quat*>(value) = math::Euler(degrees);
      return true;
    }
    case FieldKind::Colour:
      return ReadColour(j, *static_cast<Color*>(value)) || Fail(error, path, DescribeKind(type), j);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return ReadReference(type, value, j, path, linker, error);
    case FieldKind::AssetRef:
      return ReadAsset(type, value, j, path, linker, error);
    case FieldKind::Service:
      // Even null fails here, since ReadFields does not treat injectable fields apart.
      return Fail(error, path, DescribeKind(type), j);
    case FieldKind::Struct:
      if (!j.is_object()) return Fail(error, path, DescribeKind(type), j);
      // Neither the outer range nor the ignore list is passed on: nested fields bring their own
      // Valid, and a name ignored outside is an error inside unless described.
      return ReadFields(type.StructFields(), value, j, path, linker, error);
    case FieldKind::List:
      return ReadList(type, value, j, path, linker, error, range);
  }
  return Fail(error, path, "expected a value", j);
}

bool ReadFields(const std::vector<FieldInfo>& fields, void* owner, const json& j,
                const std::string& path, IFieldLinker* linker, ReadError& error,
                std::initializer_list<std::string_view> ignore) {
  if (!j.is_object()) return Fail(error, path, "expected an object", j);
  // Walks the JSON, not the field list: a member left out leaves its field unchanged, and a
  // misspelt one is caught as unknown.
  for (const auto& item : j.items()) {
    // Named, not a structured binding: clang 14 cannot capture bindings in the lambda below.
    const std::string& name = item.key();
    const json& member = item.value();
    // Comes before the lookup, so a caller's own keys are not reported as unknown; a field sharing
    // an ignored name is never read.
    if (std::find(ignore.begin(), ignore.end(), name) != ignore.end()) continue;
    auto field = std::find_if(fields.begin(), fields.end(),
                              [&](const FieldInfo& f) { return f.Name == name; });
    // Grows by one step per level, from "" to "/body" to "/body/mass".
    std::string memberPath = path + "/" + name;
    if (field == fields.end()) {
      error.Path = memberPath;
      error.Expected = "expected a described field name, got unknown field \"" + name + "\"";
      return false;
    }
    if (!ReadValue(*field->Type, field->Address(owner), member, memberPath, linker, error,
                   field->Valid))
      return false;
  }
  return true;
}

namespace {

json Floats(const float* f, size_t count) {
  json out = json::array();
  // Each float is widened to the double nlohmann stores, so 0.1f is written as
  // 0.10000000149011612.
  for (size_t i = 0; i < count; ++i) out.push_back(f[i]);
  return out;
}

// Used when there is no namer. The typeid name differs between compilers, so this text suits logs
// and views, not stored files.
std::string DefaultRefName(const Trackable& target) {
  if (auto* object = dynamic_cast<const Object*>(&target)) return "@" + object->Name();
  if (auto* behaviour = dynamic_cast<const Behaviour*>(&target))
    return "@" + behaviour->GetObject().Name() + "/" + typeid(target).name();
  return "@?";
}

}  // namespace

json DumpValue(const FieldType& type, const void* value, const IFieldNamer* namer) {
  switch (type.Kind) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(value);
    case FieldKind::Int:
    case FieldKind::Enum:
      return type.GetInt(value);
    case FieldKind::Float:
      return *static_cast<const float*>(value);
    case FieldKind::Double:
      return *static_cast<const double*>(value);
    case FieldKind::String:
      return *static_cast<const std::string*>(value);
    case FieldKind::Vector2:
      return Floats(&static_cast<const Vec2*>(value)->x, 2);
    case FieldKind::Vector3:
      return Floats(&static_cast<const Vec3*>(value)->x, 3);
    case FieldKind::Vector4:
      return Floats(&static_cast<const Vec4*>(value)->x, 4);
    case FieldKind::Rotation: {
      // Only the quaternion is stored, so the angles are worked out anew and may differ from those
      // authored for the same rotation.
      Vec3 degrees = math::EulerAngles(*static_cast<const Quat*>(value));
      return Floats(&degrees.x, 3);
    }
    case FieldKind::Colour:
      // Always four numbers, whatever form was read: "#FF0000" comes back as 1, 0, 0, 1.
      return Floats(&static_cast<const Color*>(value)->r, 4);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      const Trackable* target = type.GetRef(value);
      // Null is also what ReadReference takes as an empty reference.
      if (!target) return nullptr;
      return namer ? namer->NameRef(*target) : DefaultRefName(*target);
    }
    case FieldKind::AssetRef: {
      auto asset = type.GetAsset(value);
      if (!asset) return nullptr;
      return namer ? namer->NameAsset(*asset) : std::string("<asset>");
    }
    case FieldKind::Service:
      if (!type.GetService(value)) return nullptr;
      // Tells only that the service is set. ReadValue refuses this kind, so the entry is for
      // viewing and cannot be read back.
      return "<injected>";
    case FieldKind::Struct:
      return DumpFields(type.StructFields(), value, namer);
    case FieldKind::List: {
      json out = json::array();
      // At takes a mutable pointer, but the elements are only read here.
      void* list = const_cast<void*>(value);
      for (size_t i = 0; i < type.Size(value); ++i)
        out.push_back(DumpValue(*type.Element, type.At(list, i), namer));
      return out;
    }
  }
  return nullptr;
}

json DumpFields(const std::vector<FieldInfo>& fields, const void* owner, const IFieldNamer* namer) {
  json out = json::object();
  // Every field gets an entry, empty references included. nlohmann's json sorts object keys, so
  // the output does not follow the order of Describe.
  for (const FieldInfo& f : fields) out[f.Name] = DumpValue(*f.Type, f.Address(owner), namer);
  return out;
}

}  // namespace engine
