#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/render/ComponentList.h"

namespace engine {

/// The sun: a directional light shining along its transform's +z, with a soft
/// (half-Lambert) falloff and a sky/ground ambient so nothing goes black. The
/// first enabled light is used; without one the renderer uses the defaults below
/// shining down at 50 degrees.
class Light : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  Color SkyColor() const { return skyColor_; }
  void SetSkyColor(const Color& color) { skyColor_ = color; }
  Color GroundColor() const { return groundColor_; }
  void SetGroundColor(const Color& color) { groundColor_ = color; }

  void Fields(FieldVisitor& f) override {
    f("color", color_)("intensity", intensity_)("skyColor", skyColor_)("groundColor", groundColor_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_{1.0f, 0.97f, 0.92f, 1};
  float intensity_ = 0.7f;
  Color skyColor_{0.52f, 0.55f, 0.62f, 1};
  Color groundColor_{0.36f, 0.34f, 0.32f, 1};
  ListSlot slot_;
};

}  // namespace engine
