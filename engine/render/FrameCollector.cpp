/*
 * Flattens the scene into a packet of plain values and ids. Collect empties the packet, then takes
 * the cameras in depth order; for each one CollectCamera runs the shared batcher and copies its
 * results out before the next camera refills it. The overlay comes last. Meshes and textures to be
 * drawn pass through the upload tracker with the current frame number, so the counter has to
 * advance before collecting starts and eviction waits until the end.
 */
#include "engine/render/FrameCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

namespace {

constexpr uint64_t kCacheMaxAge = 600;  // frames a resource stays on the drawing side unused

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

void FrameCollector::Collect(RenderSystem& scene, unsigned framebuffer, int width, int height, FramePacket& packet) {
  ++frame_;
  packet.Clear();
  packet.framebuffer = framebuffer;
  packet.width = std::max(width, 1);
  packet.height = std::max(height, 1);

  // Sorts a copy, leaving the scene's list as it is; the stable sort keeps cameras of equal depth
  // in list order.
  std::vector<const Camera*> cameras(scene.Cameras().begin(), scene.Cameras().end());
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  packet.noCamera = cameras.empty();
  for (const Camera* camera : cameras) CollectCamera(scene, *camera, packet);
  // A null camera asks for the overlay layers; CollectCamera passes its own camera for the others.
  for (ScreenLayer* layer : scene.ScreenLayers()) layer->BuildScreen(nullptr, packet.overlay);
  UseScreenTextures(packet.overlay, packet);

  // Checked every 60th frame: a resource last used in frame 601 is 599 frames old in frame 1200
  // and is next looked at in 1260.
  if (frame_ % 60 == 0) uploads_.Evict(frame_, kCacheMaxAge, packet);
}

void FrameCollector::CollectCamera(RenderSystem& scene, const Camera& camera, FramePacket& packet) {
  const Vec4 rect = camera.PixelRect();
  const int width = static_cast<int>(std::lround(rect.z));
  const int height = static_cast<int>(std::lround(rect.w));
  // Leaves before AddCamera, so a rectangle that rounds to nothing takes no slot and the aspect
  // below never divides by zero.
  if (width <= 0 || height <= 0) return;
  CameraPacket& out = packet.AddCamera();
  out.x = static_cast<int>(std::lround(rect.x));
  out.y = static_cast<int>(std::lround(rect.y));
  out.width = width;
  out.height = height;
  out.clearColor = camera.GetClearFlags() == Camera::ClearFlags::SolidColor;
  // Clearing colour implies clearing depth; DepthOnly clears depth alone, Nothing neither.
  out.clearDepth = out.clearColor || camera.GetClearFlags() == Camera::ClearFlags::DepthOnly;
  out.background = camera.BackgroundColor();

  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  out.clipFromWorld = ClipFromWorld(camera, aspect);
  batcher_.Collect(scene, camera, aspect);
  packet.culled += batcher_.CulledCount();
  packet.farGroups += batcher_.FarGroupCount();
  packet.impostors += batcher_.ImpostorCount();
  out.lighting = Lighting(scene);

  // Opaque instances come first and keep their positions, so firstInstance stays a valid index
  // even after a batch is skipped.
  out.models = batcher_.Instances();
  for (const SceneBatcher::Batch& batch : batcher_.Opaque()) {
    if (!uploads_.Use(*batch.mesh, frame_, packet)) continue;
    out.opaque.push_back(
        {batch.mesh->Id(), Snapshot(*batch.material, packet), batch.firstInstance, batch.instanceCount});
  }
  const auto& transparent = batcher_.Transparent();
  for (size_t i = 0; i < transparent.size();) {
    // Neighbours in the far-to-near order that share mesh and material go in one draw.
    size_t end = i + 1;
    // Only a run of neighbours merges: A A B A gives draws of 2, 1 and 1, since joining the last A
    // would break the depth order.
    while (end < transparent.size() && transparent[end].mesh == transparent[i].mesh &&
           transparent[end].material == transparent[i].material) {
      ++end;
    }
    const size_t first = out.models.size();
    for (size_t k = i; k < end; ++k) out.models.push_back(transparent[k].model);
    if (uploads_.Use(*transparent[i].mesh, frame_, packet)) {
      out.transparent.push_back(
          {transparent[i].mesh->Id(), Snapshot(*transparent[i].material, packet), first, end - i});
    }
    i = end;
  }
  out.shadows = batcher_.Shadows();
  for (size_t b = 0; b < batcher_.ImpostorBatchCount(); ++b) {
    const SceneBatcher::ImpostorBatch& batch = batcher_.Impostors()[b];
    const uint64_t atlas = uploads_.Use(batch.atlas, frame_, packet);
    if (!atlas) continue;
    // The offset is read before the quads are appended: batches of 3 and 5 quads start at 0 and 3.
    out.impostorDraws.push_back({atlas, out.impostors.size(), batch.quads.size()});
    out.impostors.insert(out.impostors.end(), batch.quads.begin(), batch.quads.end());
  }

  for (BillboardSource* source : scene.BillboardSources()) source->CollectBillboards(out.billboards);
  for (const BillboardBatch& batch : out.billboards) uploads_.Use(batch.texture.get(), frame_, packet);
  const Transform& eye = camera.GetTransform();
  out.eye = eye.Position();
  out.right = eye.Right();
  out.up = eye.Up();

  for (ScreenLayer* layer : scene.ScreenLayers()) layer->BuildScreen(&camera, out.screen);
  UseScreenTextures(out.screen, packet);
}

DrawMaterial FrameCollector::Snapshot(const Material& material, FramePacket& packet) {
  const Color& color = material.GetColor();
  const Vec2 scale = material.MainTextureScale();
  const Vec2 offset = material.MainTextureOffset();
  return {color, Vec4(scale.x, scale.y, offset.x, offset.y), uploads_.Use(material.MainTexture().get(), frame_, packet),
          material.Lit(), material.DoubleSided()};
}

void FrameCollector::UseScreenTextures(const ScreenGeometry& screen, FramePacket& packet) {
  for (const ScreenBatch& batch : screen.Batches()) {
    if (batch.indexCount > 0) uploads_.Use(batch.texture.get(), frame_, packet);
  }
}

SceneLighting FrameCollector::Lighting(const RenderSystem& scene) {
  if (!scene.Lights().empty()) {
    const Light& light = *scene.Lights().front();
    // Intensity scales the direct colour only, not the ambient ones; the direction is negated to
    // point towards the light.
    return {-light.GetTransform().Forward(), Rgb(light.GetColor()) * light.Intensity(), Rgb(light.SkyColor()),
            Rgb(light.GroundColor())};
  }
  // This light belongs to no object and so has no transform to read; it lends its default values,
  // and the direction is built from angles.
  const Light defaults;
  return {-(Euler(50, -30, 0) * kForward), Rgb(defaults.GetColor()) * defaults.Intensity(), Rgb(defaults.SkyColor()),
          Rgb(defaults.GroundColor())};
}

}  // namespace engine
