/*
 * Cuts a token mesh from a traced outline. The outline becomes a polygon in a unit square,
 * optionally refitted to keep the picture's proportions, and is split into triangles once; those
 * triangles serve both faces, and a band of quads joins the rims. The polygon must run
 * counter-clockwise before it is triangulated, because both the ear test and the band's outward
 * normals read their direction from the corner order. Texture coordinates are kept in step with
 * the corners throughout.
 */
#include "game/match/ItemModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

// Twice the signed area of the triangle o, a, b: positive for a left turn. The corners (0,0),
// (1,0), (0,1) give 1, and the same corners in reverse give -1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Holds for counter-clockwise triangles only. The border counts as inside, so a corner that merely
// touches a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon: index triples into `points`.
std::vector<int> Triangulate(const std::vector<Vector2>& points) {
    std::vector<int> left(points.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
    std::vector<int> triangles;
    while (left.size() > 3) {
        const std::size_t n = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            if (Cross(points[a], points[b], points[c]) <= 0) continue;  // a reflex or straight corner
            bool empty = true;
            for (int k : left)
                if (k != a && k != b && k != c && InTriangle(points[k], points[a], points[b], points[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            // Each cut takes one corner away, so a square gives two triangles and n corners give
            // at most n - 2, fewer when straight corners are dropped.
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // Only straight corners are left between the ears (or the outline was not simple):
            // drop a straight one, or give up.
            bool dropped = false;
            for (std::size_t i = 0; i < n && !dropped; ++i) {
                const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
                if (std::fabs(Cross(points[a], points[b], points[c])) < 1e-9f) {
                    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                }
            }
            // The triangles found so far are thrown away too: the empty list is what makes Build
            // return null instead of a token with holes.
            if (!dropped) return {};
        }
    }
    if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// The strict comparison lets the earlier axis win a tie: a cube stays at y, and a box of (1, 2, 1)
// gives z, as x is no shorter than z.
int ItemModel::ThicknessAxis(Vector3 size) {
    int thick = 1;
    for (int axis : {2, 0})
        if (AxisOf(size, axis) < AxisOf(size, thick)) thick = axis;
    return thick;
}

std::shared_ptr<engine::Mesh> ItemModel::Build(const ItemArtEntry& entry, const ItemArtTable& table, Vector3 size,
                                               Fit fit) {
    if (!entry.HasModel() || table.AtlasSize.size() != 2 || table.AtlasSize[0] < 1 || table.AtlasSize[1] < 1) return nullptr;
    // Written as a negated test so that a NaN size is refused as well; the sizes are divisors
    // further down.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return nullptr;
    const float atlasW = static_cast<float>(table.AtlasSize[0]), atlasH = static_cast<float>(table.AtlasSize[1]);

    // The outline in pixels of the picture (y down), and its box.
    std::vector<Vector2> pixels;
    // The outline is a flat list of x, y pairs in half pixels: the pair 7, 10 is the point (3.5,
    // 5).
    for (std::size_t i = 0; i + 1 < entry.Outline.size(); i += 2)
        pixels.push_back({entry.Outline[i] * 0.5f, entry.Outline[i + 1] * 0.5f});
    float minX = pixels[0].x, maxX = minX, minY = pixels[0].y, maxY = minY;
    for (const Vector2& p : pixels) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A box without width or height would divide by zero in the mapping that follows.
    if (maxX - minX <= 0 || maxY - minY <= 0) return nullptr;
    // Across the face from 0 to 1, picture up being +1; counter-clockwise.
    std::vector<Vector2> face;
    std::vector<Vector2> uvs;
    for (const Vector2& p : pixels) {
        // For an outline from x = 10 to x = 30, x = 15 lands at 0.25. The texture coordinate
        // instead adds the picture's corner in the atlas, so the stretch of the face never changes
        // which pixels are shown.
        face.push_back({(p.x - minX) / (maxX - minX), 1 - (p.y - minY) / (maxY - minY)});
        uvs.push_back({(static_cast<float>(entry.Rect[0]) + p.x) / atlasW, 1 - (static_cast<float>(entry.Rect[1]) + p.y) / atlasH});
    }
    const int thickAxis = ThicknessAxis(size);
    if (fit == Fit::Picture) {
        const float wide = AxisOf(size, thickAxis == 0 ? 2 : 0), tall = AxisOf(size, thickAxis == 1 ? 2 : 1);
        // The picture upright in its own units (y up), and the spread of its outline.
        std::vector<Vector2> own;
        Vector2 mean{0, 0};
        for (const Vector2& p : pixels) {
            own.push_back({p.x, -p.y});
            mean = mean + own.back() * (1.0f / static_cast<float>(pixels.size()));
        }
        // The sums are left undivided by the corner count, since only their ratio and angle are
        // used. They weigh corners, not area, so a finely traced stretch of outline counts for
        // more.
        float xx = 0, yy = 0, xy = 0;
        for (const Vector2& p : own) {
            xx += (p.x - mean.x) * (p.x - mean.x);
            yy += (p.y - mean.y) * (p.y - mean.y);
            xy += (p.x - mean.x) * (p.y - mean.y);
        }
        const float spread = std::sqrt((xx - yy) * (xx - yy) + 4 * xy * xy);
        // Twice the spread along the long and the short axis. With xx = 9, yy = 1, xy = 0 they are
        // 18 and 2, a ratio of 9, which passes the 2.5 below; minor is tested for zero first
        // because a straight line has no short axis.
        const float major = xx + yy + spread, minor = xx + yy - spread;
        const bool longFace = std::max(wide, tall) > 1.5f * std::min(wide, tall);
        const bool longPicture = minor <= 0 || major > 2.5f * minor;
        float turn = 0;
        if (longFace && longPicture) {
            const float axis = 0.5f * std::atan2(2 * xy, xx - yy);  // the long axis against x
            // A picture lying at 45 degrees turns by a further 45 on a tall face, to stand
            // upright, and by -45 on a wide one, to lie flat.
            turn = (tall > wide ? 0.5f * engine::Mathf::Pi : 0.0f) - axis;
        }
        const float c = std::cos(turn), s = std::sin(turn);
        float lx = 1e30f, hx = -1e30f, ly = 1e30f, hy = -1e30f;
        for (Vector2& p : own) {
            p = {c * p.x - s * p.y, s * p.x + c * p.y};
            lx = std::min(lx, p.x), hx = std::max(hx, p.x), ly = std::min(ly, p.y), hy = std::max(hy, p.y);
        }
        // The smaller ratio keeps the whole picture on the face. A 1 by 1 picture on a face 2 wide
        // and 1 tall gets scale 1 and spans 0.25 to 0.75 across, and 0 to 1 upward.
        const float scale = std::min(wide / (hx - lx), tall / (hy - ly));
        for (std::size_t i = 0; i < own.size(); ++i)
            face[i] = {0.5f + (own[i].x - 0.5f * (lx + hx)) * scale / wide, 0.5f + (own[i].y - 0.5f * (ly + hy)) * scale / tall};
    }
    float area = 0;
    for (std::size_t i = 0; i < face.size(); ++i) area += Cross({0, 0}, face[i], face[(i + 1) % face.size()]);
    // Flipping y reverses the direction in which the outline was traced, so the sign is measured
    // here. Both lists are reversed together, or corners would take each other's pixels.
    if (area < 0) {
        std::reverse(face.begin(), face.end());
        std::reverse(uvs.begin(), uvs.end());
    }
    const std::vector<int> caps = Triangulate(face);
    if (caps.empty()) return nullptr;

    const int thick = thickAxis;
    // A token thick along y has its face on x and z, one thick along z on x and y, one thick along
    // x on z and y. The Picture fit above measures its sides by the same choice.
    const int across = thick == 0 ? 2 : 0;
    const int up = thick == 1 ? 2 : 1;
    auto place = [&](Vector2 p, float side) {
        Vector3 v;
        Axis(v, across) = (p.x - 0.5f) * AxisOf(size, across);
        Axis(v, up) = (p.y - 0.5f) * AxisOf(size, up);
        Axis(v, thick) = side * 0.5f * AxisOf(size, thick);
        return v;
    };
    // A direction in the face's plane, as a normal of the scaled token.
    auto planeNormal = [&](Vector2 d) {
        // Normals scale inversely to the shape: on a face 2 wide and 1 tall, the direction (1, 1)
        // becomes (0.5, 1) before it is normalised.
        Vector3 v;
        Axis(v, across) = d.x / AxisOf(size, across);
        Axis(v, up) = d.y / AxisOf(size, up);
        return v.Normalized();
    };
    Vector3 front;
    Axis(front, thick) = 1;

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> meshUvs;
    std::vector<int> indices;
    // The winding is settled by comparing the triangle's own normal with the wanted side, so one
    // list of caps works for both faces and for each thickness axis. The vertices must already be
    // in the list.
    auto addTriangle = [&](int a, int b, int c, Vector3 outward) {
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    const int count = static_cast<int>(face.size());
    // Both faces take the same texture coordinates, so the back shows the mirror image of the
    // front.
    for (float side : {1.0f, -1.0f}) {
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < count; ++i) {
            vertices.push_back(place(face[i], side));
            normals.push_back(front * side);
            meshUvs.push_back(uvs[i]);
        }
        for (std::size_t t = 0; t + 2 < caps.size(); t += 3)
            addTriangle(base + caps[t], base + caps[t + 1], base + caps[t + 2], front * side);
    }
    // The side band: a quad an edge, in the edge colour, its normals smoothed round the outline.
    const Vector2 edgeUv{static_cast<float>(entry.Edge[0]) / atlasW, 1 - static_cast<float>(entry.Edge[1]) / atlasH};
    std::vector<Vector2> edgeNormals(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vector2 d = face[(i + 1) % count] - face[i];
        // The right-hand side of an edge is outside in a counter-clockwise outline: the bottom
        // edge, running along (1, 0), gives (0, -1).
        edgeNormals[i] = Vector2{d.y, -d.x}.Normalized();
    }
    auto cornerNormal = [&](int i) { return planeNormal(edgeNormals[i] + edgeNormals[(i + count - 1) % count]); };
    // Two vertices a corner (front and back rim), shared by the quads on either side of it.
    const int band = static_cast<int>(vertices.size());
    // The band needs vertices of its own, as a rim corner has another normal and texture
    // coordinate than on the face. Four corners make 8 face vertices, then 8 for the band, which
    // starts at index 8.
    for (int i = 0; i < count; ++i)
        for (float side : {1.0f, -1.0f}) {
            vertices.push_back(place(face[i], side));
            normals.push_back(cornerNormal(i));
            meshUvs.push_back(edgeUv);
        }
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        const int a = band + 2 * i, b = band + 2 * j;  // front rim; +1 the back rim
        const Vector3 outward = planeNormal(edgeNormals[i]);
        addTriangle(a, a + 1, b + 1, outward);
        addTriangle(a, b + 1, b, outward);
    }
    auto mesh = std::make_shared<engine::Mesh>("token_" + entry.id);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(meshUvs));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

// One material is kept until a table with another atlas arrives, and then replaced. The returned
// reference follows that change, so a caller that wants to keep the earlier material has to copy
// the pointer.
const std::shared_ptr<engine::Material>& ItemModel::SharedMaterial(const ItemArtTable& table) {
    static std::shared_ptr<engine::Material> material;
    if (!material || material->MainTexture() != table.Atlas) {
        material = std::make_shared<engine::Material>();
        material->SetName("item_token");
        material->SetMainTexture(table.Atlas);
        material->SetFloat("_Cutoff", AlphaCutoff);
    }
    return material;
}

}  // namespace game
