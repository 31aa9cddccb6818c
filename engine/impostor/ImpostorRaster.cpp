/*
 * A small software rasteriser that turns posed meshes into one antialiased picture inside a larger
 * RGBA image. Clear empties the depth samples, Draw adds one mesh at a time with lighting worked
 * out per vertex, and Resolve averages the samples into pixels. Draws between two Clears share the
 * depth buffer, so parts hide each other correctly in whatever order they come.
 */
#include "engine/impostor/ImpostorRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Marks a sample nothing has covered; every finite depth is nearer, so the first surface drawn
// there wins.
constexpr float kNothing = std::numeric_limits<float>::infinity();

Vec3 LitColour(const Vec3& normal, const Color& color, bool lit, const SceneLighting& light) {
  const Vec3 albedo{color.r, color.g, color.b};
  if (!lit) return albedo;
  // Light wraps round the form: after squaring, a normal facing the light gets 1, one at right
  // angles 0.25 and one facing away 0.
  const float wrap = glm::dot(normal, light.toLight) * 0.5f + 0.5f;
  const Vec3 ambient = glm::mix(light.ground, light.sky, normal.y * 0.5f + 0.5f);
  return albedo * (ambient + light.color * (wrap * wrap));
}

// Twice the signed area of the triangle a, b, p; the sign tells which side of the edge p lies on.
float EdgeFunction(const Vec2& a, const Vec2& b, const Vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ImpostorRaster::ImpostorRaster(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      depth_(static_cast<size_t>(width_ * height_ * kSamplesAcross * kSamplesAcross), kNothing),
      color_(depth_.size()) {}

// Colours can stay stale, since Resolve reads a colour only where the depth is finite.
void ImpostorRaster::Clear() { std::fill(depth_.begin(), depth_.end(), kNothing); }

void ImpostorRaster::Draw(const Mesh& mesh, const Mat4& toPicture, const Mat4& toWorld, const Color& color, bool lit,
                          const SceneLighting& light) {
  const std::vector<Vec3>& positions = mesh.Vertices();
  const std::vector<Vec3>& normals = mesh.Normals();
  const std::vector<int>& triangles = mesh.Triangles();
  const glm::mat3 normalMatrix = NormalMatrix(toWorld);
  const int across = width_ * kSamplesAcross;
  const int down = height_ * kSamplesAcross;

  std::vector<Vec3> placed(positions.size());
  std::vector<Vec3> colours(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vec4 p = toPicture * Vec4(positions[i], 1.0f);
    placed[i] = Vec3(p.x * kSamplesAcross, p.y * kSamplesAcross, p.z);
    Vec3 n = normalMatrix * (normals.empty() ? kUp : normals[i]);
    // The floor keeps a zero-length normal from dividing by zero.
    n *= 1.0f / std::sqrt(std::max(glm::dot(n, n), 1e-20f));
    colours[i] = LitColour(n, color, lit, light);
  }

  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const size_t i0 = static_cast<size_t>(triangles[t]), i1 = static_cast<size_t>(triangles[t + 1]),
                 i2 = static_cast<size_t>(triangles[t + 2]);
    const Vec2 a(placed[i0]), b(placed[i1]), c(placed[i2]);
    const float area = EdgeFunction(a, b, c);
    // A triangle seen edge-on covers no area and would make the divisions below blow up.
    if (std::abs(area) < 1e-12f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(across - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(down - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Either winding covers: the depth test sorts the faces, as closed meshes need no culling.
        const float w0 = EdgeFunction(b, c, p) / area;
        const float w1 = EdgeFunction(c, a, p) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * placed[i0].z + w1 * placed[i1].z + w2 * placed[i2].z;
        const size_t sample = static_cast<size_t>(y * across + x);
        // Smaller z is nearer the eye; at equal depth the sample drawn first stays.
        if (z >= depth_[sample]) continue;
        depth_[sample] = z;
        color_[sample] = w0 * colours[i0] + w1 * colours[i1] + w2 * colours[i2];
      }
    }
  }
}

// Writes the picture with its first pixel at (x, y) of an image `stride` pixels wide. The caller
// must make sure the whole rectangle fits, as nothing is checked here.
void ImpostorRaster::Resolve(std::vector<uint8_t>& image, int stride, int x, int y) const {
  const int across = width_ * kSamplesAcross;
  std::vector<Vec3> colour(static_cast<size_t>(width_ * height_), Vec3{0, 0, 0});
  std::vector<int> covered(colour.size(), 0);
  for (int py = 0; py < height_; ++py) {
    for (int px = 0; px < width_; ++px) {
      const size_t pixel = static_cast<size_t>(py * width_ + px);
      for (int sy = 0; sy < kSamplesAcross; ++sy) {
        for (int sx = 0; sx < kSamplesAcross; ++sx) {
          const size_t sample = static_cast<size_t>((py * kSamplesAcross + sy) * across + px * kSamplesAcross + sx);
          if (depth_[sample] == kNothing) continue;
          colour[pixel] += color_[sample];
          ++covered[pixel];
        }
      }
    }
  }
  constexpr int kSamples = kSamplesAcross * kSamplesAcross;
  // A second pass, because an empty pixel needs the finished totals of the neighbours after it as
  // well as before it.
  for (int py = 0; py < height_; ++py) {
    for (int px = 0; px < width_; ++px) {
      const size_t pixel = static_cast<size_t>(py * width_ + px);
      Vec3 rgb{0, 0, 0};
      if (covered[pixel] > 0) {
        // Divided by the covered samples only, so an edge pixel keeps the full surface colour and
        // its partial coverage goes into alpha alone.
        rgb = colour[pixel] / static_cast<float>(covered[pixel]);
      } else {
        // An empty pixel takes the mean colour of its covered neighbours while its alpha stays 0,
        // so filtering across the outline doesn't blend in black.
        int neighbours = 0;
        for (int ny = std::max(py - 1, 0); ny <= std::min(py + 1, height_ - 1); ++ny) {
          for (int nx = std::max(px - 1, 0); nx <= std::min(px + 1, width_ - 1); ++nx) {
            const size_t next = static_cast<size_t>(ny * width_ + nx);
            if (covered[next] == 0) continue;
            rgb += colour[next] / static_cast<float>(covered[next]);
            ++neighbours;
          }
        }
        if (neighbours > 0) rgb /= static_cast<float>(neighbours);
      }
      uint8_t* out = &image[static_cast<size_t>(((y + py) * stride + x + px) * 4)];
      out[0] = Byte(rgb.x);
      out[1] = Byte(rgb.y);
      out[2] = Byte(rgb.z);
      // Integer division rounds down: half the samples covered gives 127, all of them 255.
      out[3] = static_cast<uint8_t>(covered[pixel] * 255 / kSamples);
    }
  }
}

}  // namespace engine
