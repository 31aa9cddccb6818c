/*
 * Chooses the baked picture that stands in for one object's far meshes. On enabling, it checks its
 * settings, finds the group and animator beside it and registers as the group's card. Card then
 * turns clip, settings and parts into a key, looks that up in the world's shared cache and, on a
 * miss, bakes if the frame's allowance permits. A null result means there is no picture to show
 * this time, and `quad` is then left unwritten.
 */
#include "engine/impostor/Impostor.h"

#include <cmath>
#include <cstring>

#include "engine/anim/Animator.h"
#include "engine/impostor/ImpostorAtlases.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawRecords.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

namespace engine {

THRONG_COMPONENT(Impostor, Impostor);

namespace {

// Copies the exact bit pattern, so keys match only when the floats are identical in every bit.
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

uint64_t Bits(float a, float b) { return (static_cast<uint64_t>(Bits(a)) << 32) | Bits(b); }

}  // namespace

std::string Impostor::Problem() const {
  const auto outside = [](const char* field, int value, int low, int high) {
    return "\"" + std::string(field) + "\" is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
           std::to_string(high);
  };
  // The first field out of range is the one reported. The upper limits also bound the atlas, which
  // is at most 64 * 256 = 16384 pixels high.
  if (angles_ < 1 || angles_ > 64) return outside("angles", angles_, 1, 64);
  if (frames_ < 1 || frames_ > 64) return outside("frames", frames_, 1, 64);
  if (pixels_ < 8 || pixels_ > 256) return outside("pixels", pixels_, 8, 256);
  return {};
}

void Impostor::OnEnable() {
  GameObject& object = GetGameObject();
  const std::string problem = Problem();
  if (!problem.empty()) {
    Log::Error("Impostor on '" + object.Name() + "': " + problem + "; its far meshes draw instead");
    return;
  }
  lod_ = object.GetComponent<LodGroup>();
  animator_ = object.GetComponent<Animator>();
  if (!lod_ || !animator_) {
    Log::Error("Impostor on '" + object.Name() + "': needs a LodGroup and an Animator on the same object");
    return;
  }
  // Set before registering, because Card uses this pointer without checking it.
  atlases_ = &object.GetWorld().GetSystem<ImpostorAtlases>();
  lod_->SetCard(this);
}

void Impostor::OnDisable() {
  if (lod_) lod_->SetCard(nullptr);
  lod_ = nullptr;
}

const Texture* Impostor::Card(const Vec3& eye, const Vec3& view, std::span<const DrawRecord* const> parts,
                              ImpostorQuad& quad) {
  const Animator* animator = animator_.Get();
  if (!animator || !animator->IsActiveAndEnabled() || parts.empty()) return nullptr;
  const std::shared_ptr<const AnimationClip>& clip = animator->CurrentClip();
  if (!clip) return nullptr;

  // The key is four words for clip and settings, then eight per part in the given order, so two
  // parts make 20. The clip counts by address, which is why Add is also handed the clip to keep
  // alive.
  look_.assign({reinterpret_cast<uintptr_t>(clip.get()), static_cast<uint64_t>(angles_), static_cast<uint64_t>(frames_),
                static_cast<uint64_t>(pixels_)});
  for (const DrawRecord* part : parts) {
    const Color& color = part->material->GetColor();
    const Vec3& at = part->transform->LocalPosition();
    const Vec3& size = part->transform->LocalScale();
    look_.insert(look_.end(),
                 {part->mesh->Id(), part->material->Id(), Bits(color.r, color.g), Bits(color.b, color.a),
                  Bits(at.x, at.y), Bits(at.z, size.x), Bits(size.y, size.z), part->material->Lit() ? 1u : 0u});
  }

  const Transform& root = GetTransform();
  const ImpostorAtlas* atlas = atlases_->Find(look_);
  if (!atlas) {
    // Asked only on a miss, so looks already baked never use up the allowance.
    if (!atlases_->TakeBake()) return nullptr;
    std::vector<ImpostorAtlas::Part> baked;
    for (const DrawRecord* part : parts) {
      baked.push_back({part->transform, part->mesh, part->material->GetColor(), part->material->Lit()});
    }
    // Baked as the eye sees the middle of its view: its heading and its angle down.
    const float across = std::sqrt(view.x * view.x + view.z * view.z);
    // `view.y` is negative looking down, so it is negated: a view of (0, -0.5, 0.866) gives a
    // pitch of about 0.52 radians, or 30 degrees.
    const ImpostorAtlas::View seen{Heading(view), std::atan2(-view.y, std::max(across, 1e-3f))};
    const SceneLighting light = FrameCollector::Lighting(GetGameObject().GetWorld().GetSystem<RenderSystem>());
    atlas = &atlases_->Add(look_, clip,
                           std::make_unique<ImpostorAtlas>(root, baked, *clip, angles_, frames_, pixels_, seen, light));
  }
  quad = atlas->Quad(root.Position(), Heading(root.Forward()), animator->NormalizedTime(), root.LossyScale().y, eye);
  return atlas->Atlas().get();
}

}  // namespace engine
