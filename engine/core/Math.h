// Small value types for 2D/3D maths: vectors, quaternions, colours, matrices, rects, bounds, rays.
// Conventions follow the usual left-handed game-engine frame: +Y up, +Z forward, rotations in degrees
// at the API, quaternions multiply right-to-left (q1 * q2 applies q2 first).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// Vector2 and Vector3 treat a length at or below this as zero when normalising.
inline constexpr float Epsilon = 1e-6f;

// Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Values of t outside 0..1 stop at the ends; LerpUnclamped extrapolates instead.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 instead of dividing by zero. Descending ranges work as well: InverseLerp(10,
// 0, 2.5) is -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// The tolerance grows with the larger value but never falls below 0.000008, so numbers near zero
// can still match. At 1000 it is about 0.001; the fixed floor applies up to a magnitude of 8.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
// Floor rounds down, so negative input wraps upwards: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp absorbs rounding error at the ends; length must be positive.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Gives the signed shortest turn, above -180 and up to 180. From 350 to 10 the difference -340
// wraps to 20; from 10 to 350 it wraps to 340 and becomes -20. An exact half turn comes out as
// 180.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// Rounds to the nearest integer, halves to even (the rule the game uses everywhere).
inline int RoundToInt(double v) { return static_cast<int>(std::nearbyint(v)); }
// Ties go to the even neighbour under the default floating-point rounding mode: 2.5 gives 2 and
// 3.5 gives 4.
inline float Round(float v) { return std::nearbyint(v); }
}  // namespace Mathf

// Plain 2D value, zero by default, which converts implicitly to a Vector3 with z = 0.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, so results that differ only by rounding are unequal.
    bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared distance, for example 25 for a range of 5.
    float SqrMagnitude() const { return x * x + y * y; }
    // A vector too short to have a dependable direction becomes zero, so callers can test for that
    // instead of meeting NaN.
    Vector2 Normalized() const { float m = Magnitude(); return m > Mathf::Epsilon ? *this / m : Zero(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

// Plain 3D value used for points, directions, scales and Euler angles alike; what it means depends
// on the method it is passed to.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected. The way back is
    // explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    explicit operator Vector2() const { return {x, y}; }
    Vector2 XY() const { return {x, y}; }
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3&) const = default;
    // Lets code loop over the axes with 0..2, as Bounds::IntersectRay does. Indices other than 0
    // and 1 all select z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const { float m = Magnitude(); return m > Mathf::Epsilon ? *this / m : Zero(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Right x Up is Forward, and swapping the arguments flips the sign. Parallel
    // inputs give zero, which LookRotation and FromToRotation have to handle separately.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result may equal neither input: (1,5,0) and (3,2,0) give
    // (1,2,0).
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    // Unsigned, from 0 to 180 degrees, and 0 when either vector is almost zero.
    static float Angle(Vector3 a, Vector3 b);
    // A negative maxDelta moves away from the target, unless the two points already coincide.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// Homogeneous vector for the matrix product: w = 1 makes a point that translation moves, w = 0 a
// direction that it leaves alone.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4&) const = default;
    Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
};

// A rotation, with the identity as default instead of all zeros. Rotating a vector and
// SlerpUnclamped expect unit length; Angle and EulerAngles normalise their input themselves.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Exact comparison, under which q and -q differ although they rotate alike; Angle reports 0
    // for such a pair.
    bool operator==(const Quaternion&) const = default;
    // Not commutative, so swapping the factors changes which rotation comes first. The product of
    // two unit quaternions is again unit length apart from rounding, which builds up over long
    // chains; Normalized removes it.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    Quaternion Inverse() const;
    Quaternion Normalized() const;
    // Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Angles come back in 0 up to 360, so -30 reads as 330. Pitch is recovered by asin, so the
    // numbers may differ from those passed to Euler while the rotation is the same: Euler(120, 0,
    // 0) reads back as about (60, 180, 180).
    Vector3 EulerAngles() const;
    // The axis may have any length. A zero axis gives the identity.
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Turns +Z towards forward and keeps +Y as near to up as possible. A zero forward gives the
    // identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // For unit quaternions the size of the result is the cosine of half the angle between them. A
    // negative sign means the two lie on opposite sides, which SlerpUnclamped corrects by negating
    // one.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);
    // Limits t to 0..1 and hands over to SlerpUnclamped, which extrapolates outside that range.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
};

// Float channels, opaque black by default. Arithmetic does not limit them to 0..1; ToRgba32 clamps
// when packing.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included, so two half-transparent colours multiply to an
    // alpha of 0.25.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); false on malformed input.
    static bool TryParseHtml(const char* text, Color& out);
    // Red takes the highest byte and alpha the lowest: opaque red is 0xFF0000FF.
    uint32_t ToRgba32() const;
};

// Column-major 4x4 matrix: m[col][row]; transforms column vectors (M * v).
struct Matrix4x4 {
    // Starts as the identity, which the builders rely on: Ortho and LookAt fill only some entries
    // and keep the 1 in the last corner.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
    // The right-hand matrix acts first, so (A * B) * v equals A * (B * v) apart from rounding.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;       // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;    // affine
    // Ignores translation but keeps scale, so a unit direction may not stay unit length.
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
    // Takes the row first, the reverse of the storage order: (0, 3) is the x translation, held in
    // m[3][0].
    float operator()(int row, int col) const { return m[col][row]; }
    float& operator()(int row, int col) { return m[col][row]; }
};

// Stored as a minimum corner plus size. The methods assume width and height are not negative; with
// a negative width, Contains can never be true.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    bool operator==(const Rect&) const = default;
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    // Includes the minimum edges but not the maximum ones, so a point on the border between two
    // adjoining rects belongs to just one of them. Rect(0, 0, 10, 10) holds (0, 0) but not (10,
    // 5).
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons, so rects that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    static Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }
};

// Axis-aligned box stored as centre and half-size. The default is a zero-size box at the origin,
// so growing it with Encapsulate keeps the origin inside; start from the first point instead if
// that is unwanted.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    // Takes the full size and stores half: a size of 2 reaches 1 either side of the centre.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    // Expects mn <= mx on each axis, otherwise extents turn negative and Contains fails.
    void SetMinMax(Vector3 mn, Vector3 mx) { center = (mn + mx) * 0.5f; extents = (mx - mn) * 0.5f; }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    // Two opposite corners are enough because both boxes are aligned to the axes.
    void Encapsulate(const Bounds& b) { Encapsulate(b.Min()); Encapsulate(b.Max()); }
    bool Contains(Vector3 p) const {
        Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Touching faces count as intersecting, unlike Rect::Overlaps.
    bool Intersects(const Bounds& o) const {
        Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // Distance along the ray to the box, or a negative value when the ray misses.
    float IntersectRay(Vector3 origin, Vector3 dir) const;
};

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();
    Ray() = default;
    // Normalising makes the distance in GetPoint a true length. Assigning direction directly skips
    // this step, and a zero direction stays zero.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
