// Copying authored fields from an original onto its clone.
#include "engine/object/Fields.h"

#include <utility>

namespace engine {

namespace {
// Records field addresses and types in visiting order without copying, so the visited object must
// outlive the collector.
struct FieldCollector final : FieldVisitor {
  std::vector<std::pair<void*, const FieldType*>> fields;
  void Visit(const char*, void* field, const FieldType& type) override { fields.emplace_back(field, &type); }
};
}  // namespace

void CopyField(const FieldType& type, void* dst, const void* src, ObjectId (*remap)(ObjectId, void*), void* context) {
  switch (type.kind) {
    case FieldKind::Ref:
      // The id goes through remap instead of being copied, which lets the caller redirect
      // references.
      type.asRef(dst)->id = remap(type.asRef(const_cast<void*>(src))->id, context);
      return;
    case FieldKind::Array: {
      const size_t count = type.size(src);
      // The destination is resized first so that each index exists. Elements are copied one by one
      // so that references nested in them are remapped too.
      type.resize(dst, count);
      for (size_t i = 0; i < count; ++i) {
        CopyField(*type.element, type.at(dst, i), type.at(const_cast<void*>(src), i), remap, context);
      }
      return;
    }
    case FieldKind::Record:
      CopyRecord(type.visit, dst, src, remap, context);
      return;
    default:
      type.assign(dst, src);
  }
}

void CopyRecord(void (*visit)(void*, FieldVisitor&), void* dst, const void* src, ObjectId (*remap)(ObjectId, void*),
                void* context) {
  FieldCollector from;
  FieldCollector to;
  visit(const_cast<void*>(src), from);
  visit(dst, to);
  // Fields pair up by position, so visit must list them in the same order for both objects. If the
  // counts differ, the surplus is left untouched.
  for (size_t i = 0; i < from.fields.size() && i < to.fields.size(); ++i) {
    CopyField(*from.fields[i].second, to.fields[i].first, from.fields[i].first, remap, context);
  }
}

}  // namespace engine
