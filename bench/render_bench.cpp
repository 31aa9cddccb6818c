// Drawing cost of a crowd of the game's own characters (prefabs/character.json,
// animated), off-screen on this machine's GL (Mesa's llvmpipe without a GPU).
// Each iteration first steps the game (animation, physics) untimed, then draws;
// only the drawing is timed, and every drawing ends with a pixel read back, so
// the times include the drawing itself and not only its submission.
//   BM_RenderCharacters/N     N characters at 1080x1920 in full detail, their blob
//                             shadows, the ground and the HUD
//   BM_RenderCharacters540/N  the same at the default 540x960
//   BM_RenderCharactersLod/N  the same frame with the template's levels of
//                             detail: beyond its distance, in a crowd larger
//                             than its quota, a character draws its far list,
//                             and beyond its stand-in distance its stand-in
//                             picture (every look baked before timing)
//   BM_RenderCharactersLod540/N the same at 540x960
//   BM_BareInstancedDraw/N    the baseline: the same triangles (the character's
//                             meshes baked into one) in one flat-shaded instanced
//                             draw at 1080x1920, nothing else
//   BM_BareInstancedDraw540/N the same baseline at 540x960
//   BM_BareInstancedDrawLod/N, BM_BareInstancedDrawLod540/N  the baselines of
//                             the frames with levels of detail: near characters
//                             in full, distant ones as their far list baked, and
//                             those the game shows as stand-ins as the game's
//                             own quads and atlases, one plain alpha-tested
//                             draw per atlas
// With --screenshot=PATH it also writes a 540x960 frame of 1000 characters with
// levels of detail as a PNG, to look at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "BenchReport.h"
#include "crowd/Player.h"
#include "crowd/RandomCharacterSkin.h"
#include "engine/anim/Animator.h"
#include "engine/impostor/ImpostorAtlases.h"
#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/DrawRecords.h"
#include "engine/render/ImpostorCard.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr const char* kCharacter = "prefabs/character.json";

bool Listed(const std::vector<Ref<MeshRenderer>>& list, const MeshRenderer* renderer) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<MeshRenderer>& r) { return r.Get() == renderer; });
}

/// The renderers a live character draws at one level: those listed at that level and those listed at neither.
std::vector<const MeshRenderer*> LevelRenderers(const GameObject& character, bool far) {
  const LodGroup& lod = *character.GetComponent<LodGroup>();
  const std::vector<Ref<MeshRenderer>>& own = far ? lod.Far() : lod.Near();
  const std::vector<Ref<MeshRenderer>>& other = far ? lod.Near() : lod.Far();
  std::vector<const MeshRenderer*> renderers;
  for (const MeshRenderer* renderer : character.GetComponentsInChildren<MeshRenderer>()) {
    if (renderer->Filter() && (Listed(own, renderer) || !Listed(other, renderer))) renderers.push_back(renderer);
  }
  return renderers;
}

/// The meshes a live character draws at one level, baked into one mesh in the character's space.
Mesh Bake(const GameObject& character, bool far) {
  const Mat4 fromWorld = glm::inverse(character.GetTransform().LocalToWorld());
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<int> triangles;
  for (const MeshRenderer* renderer : LevelRenderers(character, far)) {
    const Mesh& mesh = *renderer->Filter()->SharedMesh();
    const Mat4 model = fromWorld * renderer->GetTransform().LocalToWorld();
    const glm::mat3 normalModel = glm::transpose(glm::inverse(glm::mat3(model)));
    const int base = static_cast<int>(vertices.size());
    for (const Vec3& v : mesh.Vertices()) vertices.push_back(Vec3(model * Vec4(v, 1)));
    for (const Vec3& n : mesh.Normals()) normals.push_back(glm::normalize(normalModel * n));
    for (int index : mesh.Triangles()) triangles.push_back(base + index);
  }
  Mesh baked;
  baked.SetVertices(std::move(vertices));
  baked.SetNormals(std::move(normals));
  baked.SetTriangles(std::move(triangles));
  return baked;
}

/// Where the i-th of `count` characters stands: a packed crowd in front of the camera.
Vec3 CrowdPosition(int i, int count) {
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const float spacing = 0.55f;
  const float x = (static_cast<float>(i % columns) - (columns - 1) * 0.5f) * spacing;
  const float z = static_cast<float>(i / columns) * spacing;
  return {x, 0, z};
}

/// A view of the whole crowd of `count`, from behind and above.
void PlaceCamera(Transform& camera, int count) {
  const float depth = CrowdPosition(count - 1, count).z;
  camera.SetPosition({0, 8.0f + depth * 1.1f, -6.0f - depth * 0.6f});
  camera.LookAt({0, 0, depth * 0.5f});
}

constexpr float kFieldOfView = 50.0f;

/// The scene's light, which the stand-in pictures are baked under.
void AddSun(World& world) {
  world.CreateGameObject("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, -30, 0});
}

/// Progress and analytics of the characters go to a folder of the benchmark's own.
void UseScratchData() {
  static const std::filesystem::path directory = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "throng-render-bench";
    std::filesystem::remove_all(path);
    return path;
  }();
  DataDirectory::Set(directory);
}

/// The hat and back piece of the i-th character, the same in every run: one of kLooks combinations.
constexpr int kHats = 3;
constexpr int kBacks = 2;
constexpr int kLooks = kHats * kBacks;

/// The i-th live character of the game's template: three in four wear the team colour and run.
GameObject* SpawnCharacter(World& world, int i, int count) {
  GameObject* character = world.Instantiate(world.GetSystem<TemplateLibrary>().Get(kCharacter));
  character->GetTransform().SetPosition(CrowdPosition(i, count));
  auto* skin = character->GetComponent<RandomCharacterSkin>();
  skin->WearHead(i % kLooks % kHats);
  skin->WearBack(i % kLooks % kBacks);
  if (i % 4 != 0) {
    character->GetComponent<Player>()->_characterType = CharacterType::playerTeam;
    character->GetComponent<Animator>()->Play("Run", static_cast<float>(i % 7) / 7.0f);
  }
  return character;
}
/// The in-game HUD: a team counter, a money bar and a pause button.
void AddHud(World& world) {
  auto* canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
  const auto element = [&](const char* name, const Vec2& anchor, const Vec2& position, const Vec2& size) {
    GameObject* object = world.CreateGameObject(name, &canvas->GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
  };
  GameObject* counter = element("Team", {0.5f, 1}, {0, -120}, {360, 110});
  counter->AddComponent<Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.6f});
  counter->GetComponent<Image>()->SetCornerRadius(55);
  GameObject* label = element("Count", {0.5f, 0.5f}, {0, 0}, {360, 110});
  label->GetTransform().SetParent(&counter->GetTransform(), false);
  label->AddComponent<Text>()->SetText("1000 / 1000");
  GameObject* bar = element("Money", {0.5f, 1}, {0, -230}, {800, 30});
  bar->AddComponent<Image>()->SetCornerRadius(15);
  GameObject* fill = element("Fill", {0, 0}, {0, 0}, {0, 0});
  fill->GetTransform().SetParent(&bar->GetTransform(), false);
  fill->AddComponent<Image>()->SetColor({1.0f, 0.78f, 0.15f, 1});
  auto* slider = bar->AddComponent<Slider>();
  slider->SetFillRect(fill->GetComponent<RectTransform>());
  slider->SetValue(0.6f);
  GameObject* pause = element("Pause", {1, 1}, {-90, -120}, {110, 110});
  pause->AddComponent<Image>()->SetCornerRadius(30);
}

enum class Detail { Full, Levels };

/// A world with a ground, a sun, a crowd of the game's characters and the HUD.
class CrowdScene {
 public:
  CrowdScene(int count, int width, int height, Detail detail) {
    std::string error;
    renderer_ = OffscreenRenderer::Create(width, height, error);
    if (!renderer_) {
      error_ = error;
      return;
    }
    UseScratchData();
    renderer_->Attach(world_);
    GameObject* cameraObject = world_.CreateGameObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->SetFieldOfView(kFieldOfView);
    PlaceCamera(cameraObject->GetTransform(), count);
    AddSun(world_);

    GameObject* ground = world_.CreateGameObject("Ground");
    ground->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(Primitives::Plane(4)));
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Color{0.88f, 0.89f, 0.92f, 1}));
    ground->GetTransform().SetLocalScale({8, 1, 8});

    AddHud(world_);
    for (int i = 0; i < count; ++i) {
      GameObject* character = SpawnCharacter(world_, i, count);
      if (detail == Detail::Full) character->GetComponent<LodGroup>()->SetDistance(std::numeric_limits<float>::max());
    }
    Step();
  }

  const std::string& Error() const { return error_; }

  /// The game's own frame without its drawing: animation, physics, the characters' scripts.
  void Step() {
    RenderSystem& scene = world_.GetSystem<RenderSystem>();
    scene.SetBackend(nullptr);
    world_.Frame(1.0 / 60.0);
    scene.SetBackend(renderer_.get());
  }
  /// Draws the frame and waits for the pixels.
  void Draw() {
    renderer_->RenderNow();
    renderer_->WaitForFrame();
  }
  /// Steps and draws until a frame bakes no new stand-in picture: a frame bakes one look.
  void BakeStandIns() {
    const ImpostorAtlases& atlases = world_.GetSystem<ImpostorAtlases>();
    size_t looks = 0;
    do {
      looks = atlases.Count();
      Step();
      Draw();
    } while (atlases.Count() != looks);
  }
  int Triangles() const { return renderer_->Backend().LastFrame().triangles; }
  int Far() const { return renderer_->Backend().LastFrame().farGroups; }
  int Impostors() const { return renderer_->Backend().LastFrame().impostors; }
  bool Save(const std::string& path, std::string& error) const { return renderer_->ReadPixels().WritePng(path, error); }

 private:
  World world_;
  std::unique_ptr<OffscreenRenderer> renderer_;
  std::string error_;
};

// Named, not inlined: the callgrind script counts instructions inside these two.
[[gnu::noinline]] void MeasuredCrowdFrame(CrowdScene& scene) { scene.Draw(); }
template <class Frame>
[[gnu::noinline]] void MeasuredBareFrame(const Frame& frame) {
  frame();
}

void RunCrowd(benchmark::State& state, int width, int height, Detail detail) {
  const int count = static_cast<int>(state.range(0));
  CrowdScene scene(count, width, height, detail);
  if (!scene.Error().empty()) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  scene.BakeStandIns();
  for (auto _ : state) {
    state.PauseTiming();
    scene.Step();
    state.ResumeTiming();
    MeasuredCrowdFrame(scene);
  }
  state.counters["triangles"] = scene.Triangles();
  state.counters["far"] = scene.Far();
  state.counters["impostors"] = scene.Impostors();
}

void BM_RenderCharacters(benchmark::State& state) { RunCrowd(state, 1080, 1920, Detail::Full); }
void BM_RenderCharacters540(benchmark::State& state) { RunCrowd(state, 540, 960, Detail::Full); }
void BM_RenderCharactersLod(benchmark::State& state) { RunCrowd(state, 1080, 1920, Detail::Levels); }
void BM_RenderCharactersLod540(benchmark::State& state) { RunCrowd(state, 540, 960, Detail::Levels); }

constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aOffset;
uniform mat4 uClipFromWorld;
void main() { gl_Position = uClipFromWorld * vec4(aPosition + aOffset.xyz, 1.0); }
)";
constexpr const char* kFlatFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.16, 0.47, 0.96, 1.0); }
)";

constexpr const char* kCutOutVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
uniform mat4 uClipFromWorld;
out vec2 vUV;
void main() {
  vUV = aUV;
  gl_Position = uClipFromWorld * vec4(aPosition, 1.0);
}
)";

/// The game's own stand-in for a live character seen from `eye` looking along
/// `view`; false where the game draws its meshes instead (near enough, no clip
/// playing, or its look not baked yet).
bool StandIn(GameObject& character, const Vec3& eye, const Vec3& view, const Texture*& atlas, ImpostorQuad& quad) {
  LodGroup& lod = *character.GetComponent<LodGroup>();
  ImpostorCard* card = lod.CardSeenFrom(eye);
  if (!card) return false;
  std::vector<DrawRecord> records;
  for (const Ref<MeshRenderer>& part : lod.Far()) {
    const Mesh* mesh = part && part->IsActiveAndEnabled() && part->Filter() ? part->Filter()->SharedMesh() : nullptr;
    if (mesh && mesh->TriangleCount() > 0) records.push_back({&part->GetTransform(), mesh, part->SharedMaterial()});
  }
  std::vector<const DrawRecord*> parts;
  for (const DrawRecord& record : records) parts.push_back(&record);
  atlas = card->Card(eye, view, parts, quad);
  return atlas != nullptr;
}

/// A stand-in's four corners (position, then place in the atlas), its width turned square to the eye.
void AddCorners(const ImpostorQuad& quad, const Vec3& eye, std::vector<float>& vertices) {
  const Vec3 toQuad = quad.base - eye;
  const Vec3 side = glm::normalize(Vec3{toQuad.z, 0, -toQuad.x});
  for (const Vec2& corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
    const Vec2 t = corner * 0.5f + 0.5f;
    const Vec3 at = quad.base + side * (corner.x * quad.halfWidth) + quad.rise * t.y;
    const Vec2 uv = glm::mix(Vec2{quad.uv.x, quad.uv.y}, Vec2{quad.uv.z, quad.uv.w}, t);
    vertices.insert(vertices.end(), {at.x, at.y, at.z, uv.x, uv.y});
  }
}

constexpr int kCornerFloats = 5;

/// The baseline: the game's crowd drawn flat, each look baked into one mesh per level of detail and drawn
/// instanced, and (with levels of detail) the game's own stand-ins as plain cut-out quads.
void RunBareDraw(benchmark::State& state, int width, int height, bool levelsOfDetail) {
  const int count = static_cast<int>(state.range(0));
  std::string error;
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    FrameBuffer target(width, height);
    ShaderProgram program(kFlatVertex, kFlatFragment, "flat");
    ShaderProgram cutOut(kCutOutVertex, shaders::kImpostorFragment, "cut-out");
    GpuMeshCache meshes;
    GpuTextureCache textures;

    World world;  // the game's crowd, for the camera maths, the meshes to bake and the stand-ins
    UseScratchData();
    GameObject* cameraObject = world.CreateGameObject("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(kFieldOfView);
    PlaceCamera(cameraObject->GetTransform(), count);
    AddSun(world);
    const Mat4 clipFromWorld = ClipFromWorld(*camera, static_cast<float>(width) / static_cast<float>(height));
    const Vec3 eye = cameraObject->GetTransform().Position();
    const Vec3 view = cameraObject->GetTransform().Forward();
    std::vector<GameObject*> crowd;
    for (int i = 0; i < count; ++i) crowd.push_back(SpawnCharacter(world, i, count));
    world.Frame(1.0 / 60.0);

    // Each look of the crowd baked at both levels; its characters drawn in detail or (with levels of detail,
    // beyond the distance) as their far meshes, a draw for each look and level.
    struct Draw {
      Mesh mesh;
      std::vector<Vec4> offsets;
      const GpuMeshCache::Entry* gpu = nullptr;
      size_t first = 0;
    };
    std::vector<Draw> draws(2 * kLooks);
    for (int look = 0; look < std::min(count, kLooks); ++look) {
      draws[2 * look].mesh = Bake(*crowd[look], false);
      draws[2 * look + 1].mesh = Bake(*crowd[look], true);
    }
    // Those the game shows as stand-ins, a draw for each atlas.
    struct CutOuts {
      const Texture* atlas;
      std::vector<ImpostorQuad> quads;
      size_t first = 0;
    };
    std::vector<CutOuts> cutOuts;
    const auto sortCrowd = [&] {
      for (Draw& draw : draws) draw.offsets.clear();
      cutOuts.clear();
      for (int i = 0; i < count; ++i) {
        GameObject& character = *crowd[i];
        const bool far = levelsOfDetail && character.GetComponent<LodGroup>()->ShowsFar(eye, crowd.size());
        const Texture* atlas = nullptr;
        ImpostorQuad quad;
        if (!far || !StandIn(character, eye, view, atlas, quad)) {
          draws[2 * (i % kLooks) + (far ? 1 : 0)].offsets.emplace_back(character.GetTransform().Position(), 0);
          continue;
        }
        auto batch = std::find_if(cutOuts.begin(), cutOuts.end(), [&](const CutOuts& c) { return c.atlas == atlas; });
        if (batch == cutOuts.end()) batch = cutOuts.insert(cutOuts.end(), {atlas, {}});
        batch->quads.push_back(quad);
      }
    };
    // A frame bakes one look: frames until one bakes none.
    const ImpostorAtlases& atlases = world.GetSystem<ImpostorAtlases>();
    size_t looks = 0;
    do {
      looks = atlases.Count();
      world.Frame(1.0 / 60.0);
      sortCrowd();
    } while (atlases.Count() != looks);

    std::vector<Vec4> offsets;
    for (Draw& draw : draws) {
      draw.first = offsets.size();
      offsets.insert(offsets.end(), draw.offsets.begin(), draw.offsets.end());
    }
    GLuint instances = 0;
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(offsets.size() * sizeof(Vec4)), offsets.data(),
                 GL_STATIC_DRAW);
    double triangles = 0;
    double farCharacters = 0;
    for (size_t d = 0; d < draws.size(); ++d) {
      Draw& draw = draws[d];
      if (draw.offsets.empty()) continue;
      meshes.Upload(MeshUpload::Of(draw.mesh));
      draw.gpu = meshes.Find(draw.mesh.Id());
      glBindVertexArray(draw.gpu->vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, instances);
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), reinterpret_cast<void*>(draw.first * sizeof(Vec4)));
      glVertexAttribDivisor(3, 1);
      triangles += static_cast<double>(draw.gpu->indexCount / 3) * static_cast<double>(draw.offsets.size());
      if (d % 2 == 1) farCharacters += static_cast<double>(draw.offsets.size());
    }

    std::vector<float> corners;
    std::vector<GLuint> indices;
    for (CutOuts& batch : cutOuts) {
      batch.first = indices.size();
      for (const ImpostorQuad& quad : batch.quads) {
        const auto first = static_cast<GLuint>(corners.size() / kCornerFloats);
        AddCorners(quad, eye, corners);
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
      }
      const Texture& atlas = *batch.atlas;
      textures.Upload({atlas.Id(), atlas.Width(), atlas.Height(), atlas.PixelFormat(), atlas.WrapMode(),
                       atlas.Mipmaps(), atlas.Pixels()});
    }
    const double standIns = static_cast<double>(indices.size() / 6);
    GLuint cutOutArray = 0;
    GLuint cutOutBuffers[2] = {};
    glGenVertexArrays(1, &cutOutArray);
    glBindVertexArray(cutOutArray);
    glGenBuffers(2, cutOutBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, cutOutBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kCornerFloats * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kCornerFloats * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cutOutBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    const auto frame = [&] {
      glBindFramebuffer(GL_FRAMEBUFFER, target.Name());
      glViewport(0, 0, width, height);
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_CULL_FACE);
      glFrontFace(GL_CW);
      glClearColor(0.55f, 0.75f, 0.95f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      program.Use();
      program.Set("uClipFromWorld", clipFromWorld);
      for (const Draw& draw : draws) {
        if (draw.offsets.empty()) continue;
        glBindVertexArray(draw.gpu->vertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, draw.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(draw.offsets.size()));
      }
      if (!cutOuts.empty()) {
        glDisable(GL_CULL_FACE);
        cutOut.Use();
        cutOut.Set("uClipFromWorld", clipFromWorld);
        cutOut.Set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(cutOutArray);
        for (const CutOuts& batch : cutOuts) {
          glBindTexture(GL_TEXTURE_2D, textures.Get(batch.atlas));
          glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * 6), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(batch.first * sizeof(GLuint)));
        }
      }
      target.ReadPixel(0, 0);
    };
    frame();
    for (auto _ : state) MeasuredBareFrame(frame);
    state.counters["triangles"] = triangles + 2 * standIns;
    state.counters["far"] = farCharacters + standIns;
    state.counters["impostors"] = standIns;
    glDeleteVertexArrays(1, &cutOutArray);
    glDeleteBuffers(2, cutOutBuffers);
    glDeleteBuffers(1, &instances);
  }
}

void BM_BareInstancedDraw(benchmark::State& state) { RunBareDraw(state, 1080, 1920, false); }
void BM_BareInstancedDraw540(benchmark::State& state) { RunBareDraw(state, 540, 960, false); }
void BM_BareInstancedDrawLod(benchmark::State& state) { RunBareDraw(state, 1080, 1920, true); }
void BM_BareInstancedDrawLod540(benchmark::State& state) { RunBareDraw(state, 540, 960, true); }

BENCHMARK(BM_RenderCharacters)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderCharacters540)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderCharactersLod)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderCharactersLod540)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareInstancedDraw)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareInstancedDraw540)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareInstancedDrawLod)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareInstancedDrawLod540)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

/// Writes the frame of 1000 characters with levels of detail at 540x960; false with `error` filled when it cannot.
bool WriteScreenshot(const std::string& path, std::string& error) {
  CrowdScene scene(1000, 540, 960, Detail::Levels);
  if (!scene.Error().empty()) {
    error = scene.Error();
    return false;
  }
  scene.BakeStandIns();
  return scene.Save(path, error);
}

int main(int argc, char** argv) {
  Assets::SetRoot(THRONG_ASSETS_DIR);
  Haptics::SetRumbleEnabled(false);
  const std::string screenshotFlag = "--screenshot=";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind(screenshotFlag, 0) != 0) continue;
    std::string error;
    if (!WriteScreenshot(argument.substr(screenshotFlag.size()), error)) {
      std::fprintf(stderr, "render_bench: %s\n", error.c_str());
      return 1;
    }
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    --i;
  }
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double full = reporter.Nanoseconds("BM_RenderCharacters/1000/real_time");
  const double small = reporter.Nanoseconds("BM_RenderCharacters540/1000/real_time");
  const double fullLod = reporter.Nanoseconds("BM_RenderCharactersLod/1000/real_time");
  const double smallLod = reporter.Nanoseconds("BM_RenderCharactersLod540/1000/real_time");
  const double bare = reporter.Nanoseconds("BM_BareInstancedDraw/1000/real_time");
  const double bareSmall = reporter.Nanoseconds("BM_BareInstancedDraw540/1000/real_time");
  const double bareLod = reporter.Nanoseconds("BM_BareInstancedDrawLod/1000/real_time");
  const double bareLodSmall = reporter.Nanoseconds("BM_BareInstancedDrawLod540/1000/real_time");
  const auto ratio = [](const char* figure, double a, double b, const char* goal) {
    if (a > 0 && b > 0) std::printf("%-60s %12.2f %12s\n", figure, a / b, goal);
  };
  const auto time = [](const char* figure, double ns, const char* goal) {
    if (ns > 0) std::printf("%-60s %9.2f ms %12s\n", figure, ns / 1e6, goal);
  };
  std::printf("\n%-60s %12s %12s\n", "figure", "measured", "goal");
  ratio("1000 characters at 1080x1920 / bare instanced draw", full, bare, "<= 1.3");
  ratio("1000 characters at 540x960 / bare instanced draw", small, bareSmall, "");
  ratio("1000 characters with levels of detail at 1080x1920 / bare", fullLod, bare, "<= 1.3");
  ratio("1000 characters with levels of detail at 540x960 / bare", smallLod, bareSmall, "");
  ratio("  ... / bare draw of the same geometry, 1080x1920", fullLod, bareLod, "");
  ratio("  ... / bare draw of the same geometry, 540x960", smallLod, bareLodSmall, "<= 1.3");
  time("1000 characters at 540x960, one frame", small, "");
  time("1000 characters with levels of detail at 540x960, one frame", smallLod, "<= 16.7 ms");
  time("bare instanced draw at 540x960 (the floor)", bareSmall, "");
  benchmark::Shutdown();
  return 0;
}
