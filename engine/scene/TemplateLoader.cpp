/*
 * Builds template objects from the JSON text of a template or scene file. A Loader works in two
 * passes: Build creates the object tree, applies names, transforms and the like at once and queues
 * the reading of component fields; Finish then runs the queue, when every id in the file is known
 * and references can be resolved. The queued work points into the parsed document, so the document
 * must live until Finish returns. Any exception on the way makes Guarded destroy the roots built
 * so far and pass the exception on.
 */
#include "engine/scene/TemplateLoader.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Fields.h"
#include "engine/object/World.h"
#include "engine/platform/Budgets.h"
#include "engine/scene/Assets.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Depth starts at 0 for a root, so an object at depth 64 is accepted and one at 65 refused. Each
// child adds two JSON levels, its array and its object, so 65 nested objects need 129 levels and
// this limit is met before JsonReader's 256.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxStringLength = 4096;

// Build refuses a key outside this set, so a misspelt key is an error instead of being ignored.
const std::set<std::string> kObjectKeys = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                           "rotation", "scale", "components", "children", "template", "overrides"};
// The keys ApplyProperties reads. Override takes any other key for a component type, so a new
// property has to be added here as well as to kObjectKeys.
const std::set<std::string> kPropertyKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

// Names the JSON type for "expected ..., found ..." messages; the signed, unsigned and floating
// number types share the default case.
std::string Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::binary:
      return "binary data";
    case Json::value_t::discarded:
      return "nothing";
    default:
      return "a number";
  }
}

// The state of one load: the ids seen, the queued field reads, the roots to undo and the objects
// counted. Use one Loader per file, as ids and error messages belong to that file.
class Loader {
 public:
  Loader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
    throw LoadError(file_, path, reason);
  }

  Json Parse(std::string_view text) const { return JsonReader::Parse(text, file_); }

  // Creates the object for `description` and, by recursion, its children; `path` is its JSON path,
  // used in errors. The order matters: the object or template copy comes first, then its own
  // properties, components and children, and the overrides last, so that they can also reach
  // children added here.
  GameObject* Build(const Json& description, Transform* parent, const std::string& path, int depth) {
    if (depth > kMaxDepth) Fail(path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!description.is_object()) Fail(path, "expected an object, found " + Describe(description));
    for (const auto& [key, value] : description.items()) {
      if (!kObjectKeys.count(key)) Fail(path + "/" + key, "unknown key");
    }
    GameObject* object;
    if (description.contains("template")) {
      const std::string templatePath = String(description["template"], path + "/template");
      GameObject* source;
      try {
        source = &world_.GetSystem<TemplateLibrary>().Get(templatePath);
      } catch (const LoadError& error) {
        // An empty JSON path means the template file as a whole could not be used, so the error is
        // placed at the key that names it. A fault inside the template keeps its own file and
        // path.
        if (error.File() == templatePath && error.JsonPath().empty()) Fail(path + "/template", error.Reason());
        throw;
      }
      // A template costs as much as everything it holds: one of 100 objects placed 50 times spends
      // 5000.
      Spend(ObjectsIn(*source), path + "/template");
      object = world_.InstantiateTemplate(*source, parent);
      // Recorded straight after creation, so that Abandon can destroy it if a later step throws.
      // Only parentless objects are listed; Abandon relies on a root's children going with it.
      if (!parent) built_.push_back(object);
    } else {
      if (description.contains("overrides")) Fail(path + "/overrides", "overrides need a \"template\"");
      Spend(1, path);
      object = world_.CreateTemplateObject("GameObject", parent);
      if (!parent) built_.push_back(object);
    }
    if (description.contains("id")) {
      const std::string id = String(description["id"], path + "/id");
      // ResolveRef ends the id at the first '/', so an id containing one could never be found.
      if (id.empty() || id.find('/') != std::string::npos)
        Fail(path + "/id", "ids must be non-empty and contain no '/'");
      // Holds the ids of this file only. Objects inside an instantiated template are reached
      // through the instance's id and a child path.
      if (!ids_.emplace(id, object).second) Fail(path + "/id", "duplicate id \"" + id + "\"");
    }
    ApplyProperties(*object, description, path);
    if (description.contains("components")) {
      const Json& components = description["components"];
      if (!components.is_array()) Fail(path + "/components", "expected an array, found " + Describe(components));
      for (size_t i = 0; i < components.size(); ++i)
        AddComponent(*object, components[i], path + "/components/" + std::to_string(i));
    }
    if (description.contains("children")) {
      const Json& children = description["children"];
      if (!children.is_array()) Fail(path + "/children", "expected an array, found " + Describe(children));
      for (size_t i = 0; i < children.size(); ++i) {
        // The same Loader handles the children, so they share its ids, its budget and its queue.
        Build(children[i], &object->GetTransform(), path + "/children/" + std::to_string(i), depth + 1);
      }
    }
    if (description.contains("overrides")) {
      const Json& overrides = description["overrides"];
      if (!overrides.is_object()) Fail(path + "/overrides", "expected an object, found " + Describe(overrides));
      for (const auto& [childPath, changes] : overrides.items()) {
        const std::string here = path + "/overrides/" + childPath;
        // An empty key stands for the instance's root; other keys are child paths below it.
        Transform* target = childPath.empty() ? &object->GetTransform() : object->GetTransform().Find(childPath);
        if (!target) Fail(here, "the template has no child \"" + childPath + "\"");
        if (!changes.is_object()) Fail(here, "expected an object, found " + Describe(changes));
        Override(target->GetGameObject(), changes, here);
      }
    }
    return object;
  }

  /// Counts objects against the load's budget before they are made, so templates nested many times over are
  /// refused before they fill the memory.
  void Spend(int64_t objects, const std::string& path) {
    // Adds up over the whole load, so many small templates meet the same limit as a single large
    // one.
    made_ += objects;
    if (made_ > budget::kObjectsPerLoad) {
      Fail(path, "the load makes more than " + std::to_string(budget::kObjectsPerLoad) +
                     " objects (templates count with everything they hold)");
    }
  }

  // Counts the root and everything below it with an explicit stack, so a deep tree does not use up
  // the call stack. A root with two children, one of which has a child, gives 4.
  static int64_t ObjectsIn(const GameObject& root) {
    int64_t count = 0;
    std::vector<const Transform*> open{&root.GetTransform()};
    while (!open.empty()) {
      const Transform* next = open.back();
      open.pop_back();
      ++count;
      open.insert(open.end(), next->Children().begin(), next->Children().end());
    }
    return count;
  }

  // Applies one entry of "overrides" to an object of the template copy. Property keys are left to
  // ApplyProperties at the end; other keys name a component as "Type" or "Type#n", with n counted
  // from 0 among components of that type, and their fields are queued.
  void Override(GameObject& object, const Json& changes, const std::string& path) {
    for (const auto& [key, value] : changes.items()) {
      if (kPropertyKeys.count(key)) continue;
      std::string typeName = key;
      size_t index = 0;
      if (const size_t hash = key.find('#'); hash != std::string::npos) {
        typeName = key.substr(0, hash);
        try {
          // stoul throws when no number follows the '#' or when it is too large; both become an
          // error at this key.
          index = std::stoul(key.substr(hash + 1));
        } catch (...) {
          Fail(path + "/" + key, "bad component index");
        }
      }
      const ComponentRegistry::Info* info = ComponentRegistry::FindByName(typeName);
      if (!info) Fail(path + "/" + key, "neither an object property nor a component type");
      Component* match = nullptr;
      size_t seen = 0;
      for (const auto& component : object.Components()) {
        const Component& candidate = *component;
        // typeid on the reference gives the component's real type, and `seen` advances only when
        // the type matches. For "A#1" on components A, B, A, the first A moves seen to 1, B is
        // passed over, and the last A matches.
        if (std::type_index(typeid(candidate)) == info->type && seen++ == index) {
          match = component.get();
          break;
        }
      }
      if (!match) Fail(path + "/" + key, "the object has no such component");
      if (!value.is_object()) Fail(path + "/" + key, "expected an object, found " + Describe(value));
      const Json& fields = value;  // a structured binding cannot be captured before clang 16
      // `fields` refers to a node of the parsed document, while `here` is stored by value because
      // the path string is gone when the queue runs.
      deferred_.push_back([this, match, &fields, here = path + "/" + key] { ReadFields(*match, fields, here); });
    }
    ApplyProperties(object, changes, path);
  }

  // Applies the properties that are present and leaves the rest alone, so a template copy keeps
  // its own values for keys the description omits.
  void ApplyProperties(GameObject& object, const Json& description, const std::string& path) {
    if (description.contains("name")) object.SetName(String(description["name"], path + "/name"));
    if (description.contains("tag")) object.SetTag(String(description["tag"], path + "/tag"));
    if (description.contains("layer")) {
      // The range check also makes the cast to int below lossless.
      const int64_t layer = Integer(description["layer"], path + "/layer", 0, 31);
      object.SetLayer(static_cast<int>(layer));
    }
    if (description.contains("active")) object.SetActive(Bool(description["active"], path + "/active"));
    Transform& transform = object.GetTransform();
    if (description.contains("position"))
      transform.SetLocalPosition(Vector<Vec3, 3>(description["position"], path + "/position"));
    if (description.contains("rotation"))
      transform.SetLocalRotation(Euler(Vector<Vec3, 3>(description["rotation"], path + "/rotation")));
    if (description.contains("scale")) transform.SetLocalScale(Vector<Vec3, 3>(description["scale"], path + "/scale"));
  }

  // Creates the component at once but queues its fields, since a reference among them may name an
  // object that comes later in the file.
  void AddComponent(GameObject& object, const Json& description, const std::string& path) {
    if (!description.is_object()) Fail(path, "expected an object, found " + Describe(description));
    if (!description.contains("type")) Fail(path + "/type", "missing component type");
    const std::string typeName = String(description["type"], path + "/type");
    const ComponentRegistry::Info* info = ComponentRegistry::FindByName(typeName);
    // Transform is refused because an object already has the one GetTransform returns; it is set
    // through position, rotation and scale.
    if (!info || typeName == "Transform") Fail(path + "/type", "unknown component type \"" + typeName + "\"");
    Component* added = object.AddComponent(info->create());
    if (description.contains("enabled")) added->SetEnabled(Bool(description["enabled"], path + "/enabled"));
    deferred_.push_back([this, added, &description, path] { ReadFields(*added, description, path); });
  }

  /// Reads the keys of `values` into the fields that `visit` lists; returns the keys it used.
  std::set<std::string> ReadInto(const std::function<void(FieldVisitor&)>& visit, const Json& values,
                                 const std::string& path) {
    // The component or record drives the reading: it calls Visit for each of its fields, and Visit
    // looks the name up in the JSON. A field without a key keeps the value it already has.
    struct Reader final : FieldVisitor {
      Loader& loader;
      const Json& values;
      const std::string& path;
      std::set<std::string> used;
      Reader(Loader& l, const Json& v, const std::string& p) : loader(l), values(v), path(p) {}
      void Visit(const char* name, void* field, const FieldType& type) override {
        auto it = values.find(name);
        if (it == values.end()) return;
        used.insert(name);
        loader.ReadValue(*it, field, type, path + "/" + name);
      }
    } reader(*this, values, path);
    visit(reader);
    return std::move(reader.used);
  }

  // Fills a component's fields, then fails on a key that no field claimed. In a component entry
  // "type" and "enabled" have been handled by AddComponent, so they are passed over.
  void ReadFields(Component& component, const Json& values, const std::string& path) {
    const auto used = ReadInto([&](FieldVisitor& reader) { component.Fields(reader); }, values, path);
    for (const auto& [key, value] : values.items()) {
      if (key == "type" || key == "enabled" || used.count(key)) continue;
      Fail(path + "/" + key, "unknown field of " + std::string(component.TypeName()));
    }
  }

  // Works as ReadFields does for a nested record, but with no reserved keys: here "type" is
  // accepted only if the record has such a field.
  void ReadRecord(void* record, const FieldType& type, const Json& values, const std::string& path) {
    if (!values.is_object()) Fail(path, "expected an object, found " + Describe(values));
    const auto used = ReadInto([&](FieldVisitor& reader) { type.visit(record, reader); }, values, path);
    for (const auto& [key, value] : values.items()) {
      if (!used.count(key)) Fail(path + "/" + key, "unknown field");
    }
  }

  // Writes one JSON value into the memory at `field`, calling itself for array elements and,
  // through ReadRecord, for record fields. The casts are unchecked, so type.kind must describe
  // what `field` really points to.
  void ReadValue(const Json& value, void* field, const FieldType& type, const std::string& path) {
    switch (type.kind) {
      case FieldKind::Bool:
        *static_cast<bool*>(field) = Bool(value, path);
        return;
      case FieldKind::Int:
      // Enums are written as whole numbers, not names, and share the range check with integers.
      case FieldKind::Enum:
        type.setInt(field, Integer(value, path, type.minInt, type.maxInt));
        return;
      case FieldKind::Float:
        *static_cast<float*>(field) = static_cast<float>(Number(value, path, true));
        return;
      case FieldKind::Double:
        *static_cast<double*>(field) = Number(value, path, false);
        return;
      case FieldKind::String:
        *static_cast<std::string*>(field) = String(value, path);
        return;
      case FieldKind::Vec2:
        *static_cast<Vec2*>(field) = Vector<Vec2, 2>(value, path);
        return;
      case FieldKind::Vec3:
        *static_cast<Vec3*>(field) = Vector<Vec3, 3>(value, path);
        return;
      case FieldKind::Vec4:
        *static_cast<Vec4*>(field) = Vector<Vec4, 4>(value, path);
        return;
      // Rotations are written as three angles and turned into a quaternion by Euler.
      case FieldKind::Quat:
        *static_cast<Quat*>(field) = Euler(Vector<Vec3, 3>(value, path));
        return;
      case FieldKind::Color:
        *static_cast<Color*>(field) = ReadColor(value, path);
        return;
      case FieldKind::Ref:
        type.asRef(field)->id = ResolveRef(value, type, path);
        return;
      case FieldKind::Asset: {
        const std::string assetPath = String(value, path);
        try {
          // LoadError is caught before std::exception, its base, so that an error from deeper
          // inside the asset keeps its own location. Other exceptions carry none and are given
          // this field's path.
          type.load(field, assetPath);
        } catch (const LoadError& error) {
          if (error.File() == assetPath && error.JsonPath().empty())
            Fail(path, "asset \"" + assetPath + "\": " + error.Reason());
          throw;
        } catch (const std::exception& error) {
          Fail(path, "asset \"" + assetPath + "\": " + error.what());
        }
        return;
      }
      case FieldKind::Array: {
        if (!value.is_array()) Fail(path, "expected an array, found " + Describe(value));
        // Sized before any element is read, because `at` gives the address of an element inside
        // the array.
        type.resize(field, value.size());
        for (size_t i = 0; i < value.size(); ++i)
          ReadValue(value[i], type.at(field, i), *type.element, path + "/" + std::to_string(i));
        return;
      }
      case FieldKind::Record:
        ReadRecord(field, type, value, path);
        return;
    }
  }

  // Turns "@id" or "@id/child/path" into an object id. For "@door/hinge/pin" the slash is at 4 in
  // the body, the id is "door" and "hinge/pin" is looked up below it. Null gives an empty id. Must
  // run from Finish, when ids_ is complete.
  ObjectId ResolveRef(const Json& value, const FieldType& type, const std::string& path) {
    if (value.is_null()) return {};
    const std::string text = String(value, path);
    // The length test refuses a bare "@" and also guards text[0] against an empty string.
    if (text.size() < 2 || text[0] != '@') Fail(path, "references are \"@id\" or \"@id/child/path\", or null");
    const std::string body = text.substr(1);
    const size_t slash = body.find('/');
    // Without a slash, find returns npos and substr takes the whole body as the id.
    const std::string id = body.substr(0, slash);
    auto it = ids_.find(id);
    if (it == ids_.end()) Fail(path, "no object with id \"" + id + "\"");
    Transform* node = &it->second->GetTransform();
    if (slash != std::string::npos) {
      node = node->Find(body.substr(slash + 1));
      if (!node) Fail(path, "\"" + id + "\" has no child \"" + body.substr(slash + 1) + "\"");
    }
    GameObject& object = node->GetGameObject();
    // The object itself is offered to the field's type first, then its components in order; the
    // first one accepted wins.
    if (Object* accepted = type.accept(&object)) return accepted->Id();
    for (const auto& component : object.Components()) {
      if (Object* accepted = type.accept(component.get())) return accepted->Id();
    }
    Fail(path, "\"" + text + "\" has no component of the type this field needs");
  }

  bool Bool(const Json& value, const std::string& path) const {
    if (!value.is_boolean()) Fail(path, "expected true or false, found " + Describe(value));
    return value.get<bool>();
  }

  // Reads a whole number within min and max, both inclusive. A value written as 3.0 is a floating
  // number to the JSON reader and is refused.
  int64_t Integer(const Json& value, const std::string& path, int64_t min, int64_t max) const {
    if (!value.is_number_integer()) Fail(path, "expected a whole number, found " + Describe(value));
    // Values above the int64_t maximum must be caught before the conversion: 18446744073709551615
    // would become -1 and could pass the range check.
    if (value.is_number_unsigned() &&
        value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      Fail(path, "number out of range");
    }
    const int64_t number = value.get<int64_t>();
    if (number < min || number > max) {
      Fail(path, "number out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    }
    return number;
  }

  // `single` asks for a value that also fits a float: 1e39 is a valid double but lies beyond the
  // float maximum of about 3.4e38. Whole numbers are accepted too.
  double Number(const Json& value, const std::string& path, bool single) const {
    if (!value.is_number()) Fail(path, "expected a number, found " + Describe(value));
    const double number = value.get<double>();
    if (!std::isfinite(number) || (single && std::fabs(number) > std::numeric_limits<float>::max())) {
      Fail(path, "number out of range");
    }
    return number;
  }

  std::string String(const Json& value, const std::string& path) const {
    if (!value.is_string()) Fail(path, "expected a string, found " + Describe(value));
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > kMaxStringLength) Fail(path, "string longer than " + std::to_string(kMaxStringLength) + " bytes");
    return text;
  }

  // Needs exactly N numbers, each within float range; a bad one is reported with its index, as in
  // "/position/1".
  template <class V, int N>
  V Vector(const Json& value, const std::string& path) const {
    if (!value.is_array() || value.size() != N) Fail(path, "expected an array of " + std::to_string(N) + " numbers");
    V result{};
    for (int i = 0; i < N; ++i)
      result[i] = static_cast<float>(Number(value[static_cast<size_t>(i)], path + "/" + std::to_string(i), true));
    return result;
  }

  Color ReadColor(const Json& value, const std::string& path) const {
    if (value.is_string()) {
      const std::string text = String(value, path);
      if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
          text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        Fail(path, "colours are \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
      }
      // Reads two hex digits as 0 to 1; the check above has made sure that stoi finds only hex
      // digits. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, 0, and an alpha of 1.
      auto channel = [&](size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
      return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
      Fail(path, "colours are \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    // Starts at 1 so that a three-number colour is opaque. Unlike the hex form, numbers here are
    // not held to the range 0 to 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i)
      c[i] = static_cast<float>(Number(value[i], path + "/" + std::to_string(i), true));
    return {c[0], c[1], c[2], c[3]};
  }

  // Runs the queued reads in the order they were added. An instance's overrides are queued after
  // its own components and children, so for the same field the override is written last and wins.
  void Finish() {
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
  }

  // Undoes a failed load by destroying the recorded roots; clearing the list keeps a second call
  // from destroying them again.
  void Abandon() {
    for (GameObject* root : built_) world_.DestroyImmediate(root);
    built_.clear();
  }

  World& world_;
  std::string file_;
  std::map<std::string, GameObject*> ids_;
  // Each entry holds references into the parsed document and a pointer to a component.
  std::vector<std::function<void()>> deferred_;
  std::vector<GameObject*> built_;
  int64_t made_ = 0;
};

// Runs `body` and returns its result; on any exception the loader's objects are destroyed before
// it is rethrown. The loader is made outside the body, so it is still there when the body's locals
// are gone.
template <class Body>
auto Guarded(Loader& loader, Body body) {
  try {
    return body();
  } catch (...) {
    loader.Abandon();
    throw;
  }
}

}  // namespace

GameObject* TemplateLoader::ParseTemplate(World& world, std::string_view text, const std::string& file) {
  Loader loader(world, file);
  return Guarded(loader, [&] {
    // Must stay in scope until Finish has run, as the queued reads refer to its nodes.
    const Json root = loader.Parse(text);
    GameObject* object = loader.Build(root, nullptr, "", 0);
    loader.Finish();
    return object;
  });
}

// Builds every entry of "objects" with one Loader, so references may cross from one root to
// another and the object budget covers the whole scene. If one entry fails, the roots already
// built go too.
std::vector<GameObject*> TemplateLoader::ParseScene(World& world, std::string_view text, const std::string& file) {
  Loader loader(world, file);
  return Guarded(loader, [&] {
    const Json root = loader.Parse(text);
    if (!root.is_object()) loader.Fail("", "expected an object with \"objects\", found " + Describe(root));
    for (const auto& [key, value] : root.items()) {
      if (key != "objects") loader.Fail("/" + key, "unknown key");
    }
    if (!root.contains("objects") || !root["objects"].is_array())
      loader.Fail("/objects", "expected an array of objects");
    std::vector<GameObject*> roots;
    const Json& objects = root["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
      roots.push_back(loader.Build(objects[i], nullptr, "/objects/" + std::to_string(i), 0));
    // Runs only after the last root is built, so an early object can refer to a later one.
    loader.Finish();
    return roots;
  });
}

// The asset path doubles as the file name in errors, which is what lets Build compare File() with
// the path it asked for.
GameObject* TemplateLoader::LoadTemplate(World& world, const std::string& assetPath) {
  return ParseTemplate(world, Assets::ReadText(assetPath), assetPath);
}

std::vector<GameObject*> TemplateLoader::LoadScene(World& world, const std::string& assetPath) {
  return ParseScene(world, Assets::ReadText(assetPath), assetPath);
}

}  // namespace engine
