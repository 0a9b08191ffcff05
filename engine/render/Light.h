// Light: a light source the backend shades with. Directional lights shine along the transform's
// forward axis; point and spot lights reach `Range` units; a spot opens `SpotAngle` degrees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Cloneable<Light> {
public:
    Light() = default;

    LightType Type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    float Range() const { return range_; }
    void SetRange(float range) { range_ = range; }
    float SpotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
    LightShadows Shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::White();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    LightShadows shadows_ = LightShadows::None;
};

}  // namespace engine
