#pragma once

// Reading described fields from JSON and dumping them back (the inspector's view).

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/Field.h"

namespace engine {

// The first problem found in a file: where it is and what was expected there.
struct ReadError {
  std::string File;
  std::string Path;  // A JSON pointer, e.g. "/root/components/0/mass".
  std::string Expected;
  // "<file> at <path>: expected ...", the text of the one log line a failed load writes.
  std::string Describe() const;
};

// Resolves what only the loader knows: references to objects of the file and asset keys.
// Implementations write the resolved value through the field type's setters; on failure they
// fill `error.Expected` (`error.Path` already names the field; a failure inside another file
// may replace File and Path with that file's).
class IFieldLinker {
 public:
  virtual ~IFieldLinker() = default;
  // `text` is "@id", "@id/Type", "@self", "@self/Type" or, for a prefab template, its key.
  virtual bool LinkRef(const std::string& text, const FieldType& type, void* value,
                       ReadError& error) = 0;
  virtual bool LinkAsset(const std::string& key, const FieldType& type, void* value,
                         ReadError& error) = 0;
};

// Reads the members of `json` (an object) into `owner`'s described fields. A member that is
// not a described field is an error unless named in `ignore`; missing members keep their
// values. Stops at the first problem. `path` is the JSON pointer of `json` itself.
bool ReadFields(const std::vector<FieldInfo>& fields, void* owner, const nlohmann::json& json,
                const std::string& path, IFieldLinker* linker, ReadError& error,
                std::initializer_list<std::string_view> ignore = {});
// A number outside `range` (or outside what the C++ type holds) is an error.
bool ReadValue(const FieldType& type, void* value, const nlohmann::json& json,
               const std::string& path, IFieldLinker* linker, ReadError& error,
               const FieldRange& range = {});

// Names references and assets when dumping; the default writes "@<object name>".
class IFieldNamer {
 public:
  virtual ~IFieldNamer() = default;
  virtual std::string NameRef(const Trackable& target) const = 0;
  virtual std::string NameAsset(const Trackable& asset) const = 0;
};

// The described fields of `owner` as a JSON object.
nlohmann::json DumpFields(const std::vector<FieldInfo>& fields, const void* owner,
                          const IFieldNamer* namer = nullptr);
nlohmann::json DumpValue(const FieldType& type, const void* value,
                         const IFieldNamer* namer = nullptr);

// `j` as JSON text of at most 40 characters ("..." ends a cut), for error texts.
std::string ShownValue(const nlohmann::json& j);

// A short human name of a value kind for error texts ("a number", "an array of 3 numbers").
std::string DescribeKind(const FieldType& type);

}  // namespace engine
