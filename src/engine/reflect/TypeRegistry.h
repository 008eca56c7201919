#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Field.h"

namespace engine {

enum class TypeCategory { Component, Asset, Struct };

// A registered type: its name in asset files, its factory and its described fields.
struct TypeInfo {
  std::string Name;
  std::type_index Type{typeid(void)};
  TypeCategory Category = TypeCategory::Struct;
  // For assets: the file "kind" that implies this type (empty: only "config" with "type").
  std::string FileKind;
  const std::vector<FieldInfo>* Fields = nullptr;

  // Exactly one factory is set, by category.
  std::unique_ptr<Behaviour> (*NewComponent)() = nullptr;
  std::shared_ptr<Trackable> (*NewAsset)() = nullptr;
  std::shared_ptr<void> (*NewStruct)() = nullptr;
  // Components and assets: the address of the described type inside `t`, or null if `t` is
  // not one. Field addresses are taken from this pointer.
  void* (*Self)(Trackable& t) = nullptr;

  const FieldInfo* FindField(std::string_view name) const;
};

// Every component, asset and struct type that files, Instantiate, the inspector and the
// container can see. Modules fill it from their Register<Module>Types function at start-up;
// after that it is only read (also from loader threads).
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  TypeInfo& Component(const std::string& name) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from engine::Behaviour");
    TypeInfo info = Make<T>(name, TypeCategory::Component);
    info.NewComponent = []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); };
    info.Self = [](Trackable& t) -> void* { return dynamic_cast<T*>(&t); };
    return Add(std::move(info));
  }

  // `fileKind` names a file kind ("material", "clip") whose files are this type.
  template <class T>
  TypeInfo& Asset(const std::string& name, const std::string& fileKind = {}) {
    static_assert(std::is_base_of_v<Trackable, T>, "assets derive from engine::Asset");
    TypeInfo info = Make<T>(name, TypeCategory::Asset);
    info.FileKind = fileKind;
    info.NewAsset = []() -> std::shared_ptr<Trackable> { return std::make_shared<T>(); };
    info.Self = [](Trackable& t) -> void* { return dynamic_cast<T*>(&t); };
    return Add(std::move(info));
  }

  template <class T>
  TypeInfo& Struct(const std::string& name) {
    TypeInfo info = Make<T>(name, TypeCategory::Struct);
    info.NewStruct = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return Add(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The asset type whose files have this "kind", or null.
  const TypeInfo* FindByFileKind(std::string_view kind) const;
  // The registered type of a live component or asset (its dynamic type), or null.
  const TypeInfo* FindFor(const Trackable& instance) const;

  std::vector<const TypeInfo*> All() const;

 private:
  template <class T>
  static TypeInfo Make(const std::string& name, TypeCategory category) {
    TypeInfo info;
    info.Name = name;
    info.Type = typeid(T);
    info.Category = category;
    if constexpr (requires { T::template Describe<FieldBuilder<T>>; })
      info.Fields = &FieldsOf<T>();
    else
      info.Fields = &NoFields();
    return info;
  }
  static const std::vector<FieldInfo>& NoFields();
  // Registering a name twice keeps the first type (and logs if the types differ).
  TypeInfo& Add(TypeInfo info);

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _byName;
  std::unordered_map<std::type_index, TypeInfo*> _byType;
};

}  // namespace engine
