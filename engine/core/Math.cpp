/*
 * Implements the longer vector, quaternion, colour, matrix and bounds operations. Degenerate input
 * such as a zero axis or a singular matrix mostly yields a neutral result, for instance the
 * identity, instead of NaN. Quaternion builders lean on AngleAxis and Normalized, and the matrix
 * point and vector transforms go through the Vector4 product. Angles are degrees at the interface
 * and radians inside.
 */
#include "engine/core/Math.h"

#include <cctype>
#include <cstring>

namespace engine {

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float d = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // Returning the target itself prevents overshoot and keeps the division below away from zero.
    // From (0,0,0) towards (10,0,0) with maxDelta 3 the result is (3,0,0).
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    Vector3 u{x, y, z};
    // Two cross products replace two quaternion products, which holds only for a unit quaternion.
    // For 90 degrees about Y and v = (0,0,1), t is (1.414,0,0), t * w is (1,0,0) and Cross(u, t)
    // is (0,0,-1), so the sum is (1,0,0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Inverse() const {
    // Dividing the conjugate by the squared length inverts non-unit quaternions too; for a unit
    // one this is just the conjugate.
    float n = x * x + y * y + z * z + w * w;
    if (n < 1e-12f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // Normalized returns exactly zero for a tiny axis, so this comparison is reliable.
    if (a.SqrMagnitude() == 0.0f) return Identity();
    float half = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix elements for q = qy * qx * qz.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // With pitch within about 0.8 degrees of straight up or down, yaw and roll turn about the same
    // line and cannot be separated. Roll is set to 0 and yaw takes the combined turn: Euler(90,
    // 30, 10) reads back as about (90, 20, 0). The branch also keeps a sinX slightly above 1 out
    // of asin.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(Mathf::Pi / 2.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative angle would otherwise read as almost 360; -0.0001 becomes 0.
        if (d >= 359.9995f) d = 0.0f;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // forward parallel to up: pick any perpendicular right axis
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f).Normalized();
    }
    // The up vector is rebuilt from f and r, so the caller's up need not be perpendicular to
    // forward.
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The four branches solve for the component that is large enough to divide by, since s is four
    // times that component. With no rotation the trace is 3, s is 4 and w is 1. Using the first
    // branch for a half turn would divide by a w near zero.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // Opposite vectors have no usable cross product, so a half turn is made about some axis
    // perpendicular to a. Up replaces Right when a lies along the X axis.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which after normalising are the sine and
    // cosine of half the angle. At 90 degrees w is 1 / 1.414 = 0.707. A zero input vector leaves
    // (0,0,0,1), the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q, which are the same rotation, count as equal. Differences
    // below roughly 0.16 degrees are reported as 0 by the next line.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps the rotation but makes the blend take the shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(theta) approaches zero, so a straight blend plus normalising
    // stands in for the division by s.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Alpha starts at 1 and keeps that value for six-digit input. Parsing into this array leaves
    // out untouched on failure; "#FF8000" gives about (1, 0.502, 0, 1).
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = hex(text[2 * i]), lo = hex(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

uint32_t Color::ToRgba32() const {
    // Adding 0.5 rounds to nearest before the cast truncates: 0.5 becomes 128. Clamping first
    // stops a channel spilling into its neighbour's byte.
    auto c = [](float f) { return static_cast<uint32_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    // Each column is where a scaled unit axis lands after rotation, so a point is scaled first,
    // then rotated, then translated.
    Vector3 cx = q * Vector3{s.x, 0, 0};
    Vector3 cy = q * Vector3{0, s.y, 0};
    Vector3 cz = q * Vector3{0, 0, s.z};
    r.m[0][0] = cx.x; r.m[0][1] = cx.y; r.m[0][2] = cx.z; r.m[0][3] = 0;
    r.m[1][0] = cy.x; r.m[1][1] = cy.y; r.m[1][2] = cy.z; r.m[1][3] = 0;
    r.m[2][0] = cz.x; r.m[2][1] = cz.y; r.m[2][2] = cz.z; r.m[2][3] = 0;
    r.m[3][0] = t.x;  r.m[3][1] = t.y;  r.m[3][2] = t.z;  r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    // OpenGL clip space, camera looking down +Z in view space after the view matrix flips Z.
    Matrix4x4 r;
    float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    r.m[2][2] = -(farZ + nearZ) / (farZ - nearZ);
    // This puts -z into w, so visible points have negative view-space z. A point at z = -nearZ
    // gets z/w = -1 and one at -farZ gets 1; the two planes must differ.
    r.m[2][3] = -1.0f;
    r.m[3][2] = -(2.0f * farZ * nearZ) / (farZ - nearZ);
    r.m[3][3] = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float rr, float b, float t, float n, float f) {
    Matrix4x4 r;
    // Scale and offset map the box to -1..1 on each axis. With l = 0 and rr = 800, x = 0 lands on
    // -1 and x = 800 on 1. The untouched m[3][3] stays 1 from the default identity.
    r.m[0][0] = 2.0f / (rr - l);
    r.m[1][1] = 2.0f / (t - b);
    r.m[2][2] = -2.0f / (f - n);
    r.m[3][0] = -(rr + l) / (rr - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    Vector3 f = (target - eye).Normalized();
    // An up vector parallel to the viewing direction makes s and u zero and flattens the matrix.
    Vector3 s = Vector3::Cross(f, up).Normalized();
    Vector3 u = Vector3::Cross(s, f);
    Matrix4x4 r;
    r.m[0][0] = s.x; r.m[1][0] = s.y; r.m[2][0] = s.z;
    r.m[0][1] = u.x; r.m[1][1] = u.y; r.m[2][1] = u.z;
    r.m[0][2] = -f.x; r.m[1][2] = -f.y; r.m[2][2] = -f.z;
    // The eye is projected onto the view axes and negated, so it maps to the origin while the
    // target falls on negative Z.
    r.m[3][0] = -Vector3::Dot(s, eye);
    r.m[3][1] = -Vector3::Dot(u, eye);
    r.m[3][2] = Vector3::Dot(f, eye);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // A w of zero has no finite point, so the coordinates are returned undivided.
    float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // With w = 0 the translation column drops out.
    Vector4 r = *this * Vector4{v.x, v.y, v.z, 0.0f};
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan on a row-major copy.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = (*this)(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Taking the largest remaining entry as pivot limits rounding error and handles a zero on
        // the diagonal.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // A singular matrix yields the identity, which callers cannot tell from a genuine inverse.
        if (std::fabs(a[pivot][c]) < 1e-12f) return Identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // The factor is copied first because the loop below overwrites a[r][c].
            float f = a[r][c];
            if (f == 0.0f) continue;
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = a[r][c + 4];
    return out;
}

float Bounds::IntersectRay(Vector3 origin, Vector3 dir) const {
    Vector3 mn = Min(), mx = Max();
    // The ray is cut to the interval inside each pair of faces, and an empty interval is a miss.
    // For a box from -1 to 1, origin (0,0,-5) and dir (0,0,1), the z faces give 4 and 6, so the
    // result is 4. The result counts in lengths of dir, so it is a true distance only for a unit
    // dir.
    float tmin = -1e30f, tmax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses or puts no limit on the interval.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < mn[i] || origin[i] > mx[i]) return -1.0f;
        } else {
            float t1 = (mn[i] - origin[i]) / dir[i];
            float t2 = (mx[i] - origin[i]) / dir[i];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return -1.0f;
        }
    }
    if (tmax < 0) return -1.0f;
    // A negative tmin here means the origin is inside the box, reported as distance 0.
    return tmin >= 0 ? tmin : 0.0f;
}

}  // namespace engine
