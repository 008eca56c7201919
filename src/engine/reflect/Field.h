#pragma once

// Type-erased descriptions of authored fields. A type lists its fields once in
// `template <class D> static void Describe(D& d)`; the per-field templates here only produce
// small tables of function pointers, and all JSON, clone and inspector work lives in .cpp files.

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

enum class FieldKind {
  Bool,
  Int,   // Any integer type but bool.
  Enum,  // Stored and written as its integer value.
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Vector4,
  Rotation,      // Quat; JSON: Euler degrees.
  Colour,        // engine::Color
  ObjectRef,     // engine::Ref<engine::Object>, or engine::TransformRef (Target: Transform)
  ComponentRef,  // engine::Ref<T> for a behaviour type T
  AssetRef,      // std::shared_ptr<T> for an asset type T; JSON: the asset key
  Service,       // std::shared_ptr<X> filled by the container (see FieldBuilder::Inject)
  Struct,        // A nested described struct
  List,          // std::vector<X> of any of the above
};

struct FieldInfo;

// What a value of one C++ type looks like to the reflection. One static instance per type.
// Only the operations that make sense for the kind are set.
struct FieldType {
  FieldKind Kind;
  std::type_index Type;    // The value's own C++ type.
  std::type_index Target;  // Referenced, pointed-to, struct or element type; else Type.
  void (*Copy)(void* dst, const void* src) = nullptr;

  // Int and Enum: the values the C++ type holds, and its accessors.
  long long IntMin = 0;
  long long IntMax = 0;
  long long (*GetInt)(const void* value) = nullptr;
  void (*SetInt)(void* value, long long v) = nullptr;
  // ObjectRef and ComponentRef. SetRef is false when the target is not of the referenced type.
  Trackable* (*GetRef)(const void* value) = nullptr;
  bool (*SetRef)(void* value, Trackable* target) = nullptr;
  // AssetRef. SetAsset is false when the asset is not of the pointed-to type.
  std::shared_ptr<Trackable> (*GetAsset)(const void* value) = nullptr;
  bool (*SetAsset)(void* value, std::shared_ptr<Trackable> asset) = nullptr;
  // Service: `instance` must really point to a Target (as the container stores it).
  std::shared_ptr<void> (*GetService)(const void* value) = nullptr;
  void (*SetService)(void* value, std::shared_ptr<void> instance) = nullptr;
  // Struct.
  const std::vector<FieldInfo>& (*StructFields)() = nullptr;
  // List.
  const FieldType* Element = nullptr;
  std::size_t (*Size)(const void* value) = nullptr;
  void (*Resize)(void* value, std::size_t size) = nullptr;
  void* (*At)(void* value, std::size_t index) = nullptr;
};

// The numbers a field accepts from an asset, on top of what its C++ type holds; by default any.
struct FieldRange {
  double Min = -std::numeric_limits<double>::infinity();
  double Max = std::numeric_limits<double>::infinity();
  bool Contains(double value) const { return value >= Min && value <= Max; }
};

// One described field of a type: its JSON name, value type and where it sits in an instance.
struct FieldInfo {
  std::string Name;
  const FieldType* Type = nullptr;
  bool Injectable = false;  // Set by Inject: the container fills it, JSON never does.
  // For a number field, or each number of a list field.
  FieldRange Valid;

  // Declares the valid range in a Describe: d.Field("mass", &Body::Mass).Range(0.001, 1000).
  FieldInfo& Range(double min, double max) {
    Valid = {min, max};
    return *this;
  }

  // `owner` points to the described type itself (not to a base or to a Behaviour).
  void* Address(void* owner) const { return _at(owner, _member); }
  const void* Address(const void* owner) const { return _at(const_cast<void*>(owner), _member); }

  void* (*_at)(void* owner, const unsigned char* member) = nullptr;
  alignas(std::max_align_t) unsigned char _member[16] = {};
};

template <class V>
const FieldType& FieldTypeOf();
template <class X>
const FieldType& ServiceFieldTypeOf();

// The field list of a described type, built once from T::Describe.
template <class T>
const std::vector<FieldInfo>& FieldsOf();

namespace detail {

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class V>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};
template <class V>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

// The integer type behind an integer or enum field.
template <class V, bool = std::is_enum_v<V>>
struct IntegerOf {
  using Type = V;
};
template <class V>
struct IntegerOf<V, true> {
  using Type = std::underlying_type_t<V>;
};

template <class T, class M>
void* MemberAt(void* owner, const unsigned char* member) {
  M T::*m;
  std::memcpy(&m, member, sizeof m);
  return &(static_cast<T*>(owner)->*m);
}

template <class T, class M>
FieldInfo MakeField(const char* name, M T::*member, const FieldType& type, bool injectable) {
  static_assert(sizeof(member) <= sizeof(FieldInfo::_member), "member pointer too large");
  FieldInfo f;
  f.Name = name;
  f.Type = &type;
  f.Injectable = injectable;
  f._at = &MemberAt<T, M>;
  std::memcpy(f._member, &member, sizeof member);
  return f;
}

template <class V>
void CopyValue(void* dst, const void* src) {
  *static_cast<V*>(dst) = *static_cast<const V*>(src);
}

template <class V>
FieldType MakeFieldType(FieldKind kind, std::type_index target) {
  FieldType t{kind, std::type_index(typeid(V)), target};
  t.Copy = &CopyValue<V>;
  return t;
}

template <class V>
FieldType BuildFieldType() {
  using std::type_index;
  if constexpr (std::is_same_v<V, bool>) {
    return MakeFieldType<V>(FieldKind::Bool, typeid(V));
  } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
    FieldType t = MakeFieldType<V>(std::is_enum_v<V> ? FieldKind::Enum : FieldKind::Int, typeid(V));
    using Limits = std::numeric_limits<typename IntegerOf<V>::Type>;
    t.IntMin = static_cast<long long>(Limits::min());
    t.IntMax = std::cmp_greater(Limits::max(), std::numeric_limits<long long>::max())
                   ? std::numeric_limits<long long>::max()
                   : static_cast<long long>(Limits::max());
    t.GetInt = [](const void* v) { return static_cast<long long>(*static_cast<const V*>(v)); };
    t.SetInt = [](void* v, long long i) { *static_cast<V*>(v) = static_cast<V>(i); };
    return t;
  } else if constexpr (std::is_same_v<V, float>) {
    return MakeFieldType<V>(FieldKind::Float, typeid(V));
  } else if constexpr (std::is_same_v<V, double>) {
    return MakeFieldType<V>(FieldKind::Double, typeid(V));
  } else if constexpr (std::is_same_v<V, std::string>) {
    return MakeFieldType<V>(FieldKind::String, typeid(V));
  } else if constexpr (std::is_same_v<V, Vec2>) {
    return MakeFieldType<V>(FieldKind::Vector2, typeid(V));
  } else if constexpr (std::is_same_v<V, Vec3>) {
    return MakeFieldType<V>(FieldKind::Vector3, typeid(V));
  } else if constexpr (std::is_same_v<V, Vec4>) {
    return MakeFieldType<V>(FieldKind::Vector4, typeid(V));
  } else if constexpr (std::is_same_v<V, Quat>) {
    return MakeFieldType<V>(FieldKind::Rotation, typeid(V));
  } else if constexpr (std::is_same_v<V, Color>) {
    return MakeFieldType<V>(FieldKind::Colour, typeid(V));
  } else if constexpr (std::is_same_v<V, TransformRef>) {
    // Transforms live inside their objects, so the reference is to the object.
    FieldType t = MakeFieldType<V>(FieldKind::ObjectRef, typeid(Transform));
    t.GetRef = [](const void* v) -> Trackable* { return static_cast<const V*>(v)->GetObject(); };
    t.SetRef = [](void* v, Trackable* target) {
      auto* object = dynamic_cast<Object*>(target);
      if (target && !object) return false;
      *static_cast<V*>(v) = object ? V(&object->GetTransform()) : V();
      return true;
    };
    return t;
  } else if constexpr (IsRef<V>::value) {
    using T = typename IsRef<V>::Target;
    static_assert(std::is_base_of_v<Trackable, T>, "Ref fields point to objects or behaviours");
    FieldType t = MakeFieldType<V>(
        std::is_same_v<T, Object> ? FieldKind::ObjectRef : FieldKind::ComponentRef, typeid(T));
    t.GetRef = [](const void* v) -> Trackable* { return static_cast<const V*>(v)->Get(); };
    t.SetRef = [](void* v, Trackable* target) {
      T* typed = dynamic_cast<T*>(target);
      if (target && !typed) return false;
      *static_cast<V*>(v) = V(typed);
      return true;
    };
    return t;
  } else if constexpr (IsShared<V>::value) {
    using T = typename IsShared<V>::Target;
    static_assert(std::is_base_of_v<Trackable, T>,
                  "shared_ptr fields hold assets; use Inject for services");
    FieldType t = MakeFieldType<V>(FieldKind::AssetRef, typeid(T));
    t.GetAsset = [](const void* v) -> std::shared_ptr<Trackable> {
      return *static_cast<const V*>(v);
    };
    t.SetAsset = [](void* v, std::shared_ptr<Trackable> asset) {
      auto typed = std::dynamic_pointer_cast<T>(asset);
      if (asset && !typed) return false;
      *static_cast<V*>(v) = std::move(typed);
      return true;
    };
    return t;
  } else if constexpr (IsVector<V>::value) {
    using E = typename IsVector<V>::Element;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> fields are not supported");
    FieldType t = MakeFieldType<V>(FieldKind::List, typeid(E));
    t.Element = &FieldTypeOf<E>();
    t.Size = [](const void* v) { return static_cast<const V*>(v)->size(); };
    t.Resize = [](void* v, std::size_t n) { static_cast<V*>(v)->resize(n); };
    t.At = [](void* v, std::size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
    return t;
  } else {
    static_assert(std::is_class_v<V>, "unsupported field type");
    FieldType t = MakeFieldType<V>(FieldKind::Struct, typeid(V));
    t.StructFields = &FieldsOf<V>;
    return t;
  }
}

}  // namespace detail

template <class V>
const FieldType& FieldTypeOf() {
  static const FieldType type = detail::BuildFieldType<V>();
  return type;
}

template <class X>
const FieldType& ServiceFieldTypeOf() {
  using V = std::shared_ptr<X>;
  static const FieldType type = [] {
    FieldType t = detail::MakeFieldType<V>(FieldKind::Service, typeid(X));
    t.GetService = [](const void* v) -> std::shared_ptr<void> { return *static_cast<const V*>(v); };
    t.SetService = [](void* v, std::shared_ptr<void> instance) {
      *static_cast<V*>(v) = std::static_pointer_cast<X>(std::move(instance));
    };
    return t;
  }();
  return type;
}

// The `d` handed to Describe. Fields of bases are accepted (Base::Describe(d) reuses it).
template <class T>
class FieldBuilder {
 public:
  explicit FieldBuilder(std::vector<FieldInfo>& out) : _out(out) {}

  template <class C, class M>
  FieldInfo& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated type");
    M T::*own = member;
    return _out.emplace_back(detail::MakeField<T, M>(name, own, FieldTypeOf<M>(), false));
  }

  // A service the container injects: std::shared_ptr<X>, X exposed as the field's Target.
  template <class C, class X>
  void Inject(const char* name, std::shared_ptr<X> C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated type");
    std::shared_ptr<X> T::*own = member;
    _out.push_back(
        detail::MakeField<T, std::shared_ptr<X>>(name, own, ServiceFieldTypeOf<X>(), true));
  }

 private:
  std::vector<FieldInfo>& _out;
};

template <class T>
const std::vector<FieldInfo>& FieldsOf() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> out;
    FieldBuilder<T> builder(out);
    T::Describe(builder);
    return out;
  }();
  return fields;
}

}  // namespace engine
