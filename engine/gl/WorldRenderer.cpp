#include "engine/gl/WorldRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/ShaderSources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
namespace src = shadersources;

bool IsTransparent(const Material& material, int queue) {
    return queue > (RenderQueue::AlphaTest + RenderQueue::Transparent) / 2 || material.ShaderName() == "transparent";
}

Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 inverse = model.Inverse(), out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[c][r] = inverse.m[r][c];
    return out;
}

float FloatOr(const Material& material, const char* property, float fallback) {
    return material.HasProperty(property) ? material.GetFloat(property) : fallback;
}

// Whether two materials draw a mesh alike but for their colour (and outline), so that their
// instances go in one draw: one texture (an atlas shared by many items) with the same tiling and cut.
bool DrawAlike(const Material& a, const Material& b) {
    if (&a == &b) return true;
    return a.MainTexture() == b.MainTexture() && a.MainTextureScale() == b.MainTextureScale() &&
           a.MainTextureOffset() == b.MainTextureOffset() && FloatOr(a, "_Cutoff", 0) == FloatOr(b, "_Cutoff", 0);
}
}  // namespace

WorldRenderer::WorldRenderer(TextureCache& textures)
    : textures_(textures),
      program_("world", src::WorldVertex, src::WorldFragment),
      instanceBuffer_(MakeBuffer()),
      meshes_(instanceBuffer_) {}

WorldRenderer::~WorldRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

GLuint WorldRenderer::MakeBuffer() {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return buffer;
}

void WorldRenderer::DrawCamera(const Camera& camera, const FrameView& frame, const Rect& viewport, bool clearColor) {
    int x = static_cast<int>(viewport.x), y = static_cast<int>(viewport.y);
    int w = std::max(1, static_cast<int>(viewport.width + 0.5f)),
        h = std::max(1, static_cast<int>(viewport.height + 0.5f));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Color background = camera.BackgroundColor();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);

    Vector3 eye = camera.transform()->Position();
    std::vector<Entry> opaque, transparent;
    for (MeshRenderer* renderer : frame.renderers) {
        GameObject* go = renderer->gameObject();
        if (!go || !camera.CullingMask().Contains(go->Layer())) continue;
        auto* filter = go->GetComponent<MeshFilter>();
        const MeshCache::GpuMesh* mesh = filter ? meshes_.Get(filter->SharedMesh()) : nullptr;
        if (!mesh) continue;
        const Material* material = renderer->SharedMaterial() ? renderer->SharedMaterial().get() : &defaultMaterial_;
        const std::string& shader = material->ShaderName();
        Entry entry{mesh, material, go->transform()->LocalToWorldMatrix(), material->RenderQueue(),
                    (renderer->WorldBounds().center - eye).SqrMagnitude(),
                    shader == Shader::LitName || shader == "outline"};
        (IsTransparent(*material, entry.queue) ? transparent : opaque).push_back(entry);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.batches != b.batches) return a.batches;
        if (a.batches && a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.batches && a.material->MainTexture() != b.material->MainTexture())
            return a.material->MainTexture() < b.material->MainTexture();
        return a.distance < b.distance;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const Entry& a, const Entry& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });

    program_.Use();
    program_.Set("uViewProj", camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    program_.Set("uCameraPos", eye);
    program_.Set("uFadeColor", background);
    program_.Set("uTexture", 0);
    SetLights(frame);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Meshes wind their front faces clockwise as seen from outside (the engine's left-handed frame).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(opaque);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawRuns(transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void WorldRenderer::SetLights(const FrameView& frame) {
    Vector4 positions[src::MaxLights], directions[src::MaxLights], colors[src::MaxLights];
    int count = 0;
    for (Light* light : frame.lights) {
        if (count == src::MaxLights) break;
        Transform* t = light->transform();
        Vector3 forward = t->Forward();
        Color c = light->GetColor();
        float k = light->Intensity();
        colors[count] = {c.r * k, c.g * k, c.b * k, light->Range()};
        if (light->Type() == LightType::Directional) {
            positions[count] = {forward.x, forward.y, forward.z, 0};
            directions[count] = {0, 0, 0, -2};
        } else {
            Vector3 p = t->Position();
            positions[count] = {p.x, p.y, p.z, 1};
            float cosine =
                light->Type() == LightType::Spot ? std::cos(light->SpotAngle() * 0.5f * Mathf::Deg2Rad) : -2.0f;
            directions[count] = {forward.x, forward.y, forward.z, cosine};
        }
        ++count;
    }
    Vector3 ambient{0.38f, 0.38f, 0.42f};
    if (count == 0) {
        // A scene without lights still reads: a soft light from above the viewer's shoulder.
        positions[0] = {0.3f, -1.0f, 0.45f, 0};
        directions[0] = {0, 0, 0, -2};
        colors[0] = {0.7f, 0.7f, 0.7f, 0};
        count = 1;
        ambient = {0.45f, 0.45f, 0.48f};
    }
    program_.Set("uAmbient", ambient);
    program_.Set("uLightCount", count);
    glUniform4fv(program_.Location("uLightPosition"), count, &positions[0].x);
    glUniform4fv(program_.Location("uLightDirection"), count, &directions[0].x);
    glUniform4fv(program_.Location("uLightColor"), count, &colors[0].x);
}

void WorldRenderer::DrawRuns(const std::vector<Entry>& entries) {
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i + 1;
        if (entries[i].batches)
            while (j < entries.size() && entries[j].batches && entries[j].mesh == entries[i].mesh &&
                   entries[j].queue == entries[i].queue && DrawAlike(*entries[j].material, *entries[i].material))
                ++j;
        DrawRun(&entries[i], &entries[j - 1] + 1);
        i = j;
    }
}

void WorldRenderer::DrawRun(const Entry* first, const Entry* last) {
    const Material& material = *first->material;
    const std::string& shader = material.ShaderName();
    program_.Set("uMode", shader == "floor" ? src::Floor : src::Lit);
    if (shader == "floor")
        program_.Set("uFade", Vector2{FloatOr(material, "_FadeStart", DefaultFadeStart),
                                      FloatOr(material, "_FadeEnd", DefaultFadeEnd)});
    std::string textureName = material.MainTexture();
    if (!textureName.empty()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Sprite(textureName).id);
        Vector2 scale = material.MainTextureScale(), offset = material.MainTextureOffset();
        program_.Set("uUvTransform", Vector4{scale.x, scale.y, offset.x, offset.y});
    } else {
        program_.Set("uUvTransform", Vector4{1, 1, 0, 0});
    }
    program_.Set("uUseTexture", textureName.empty() ? 0 : 1);
    program_.Set("uCutoff", textureName.empty() ? 0.0f : FloatOr(material, "_Cutoff", 0));

    auto add = [this](const Entry& e, Color color, float extrude) {
        Instance& in = instances_.emplace_back();
        std::copy_n(&e.model.m[0][0], 16, in.model);
        Matrix4x4 normal = NormalMatrix(e.model);
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) in.normal[c * 4 + r] = normal.m[c][r];
            in.normal[c * 4 + 3] = 0;
        }
        in.color[0] = color.r;
        in.color[1] = color.g;
        in.color[2] = color.b;
        in.color[3] = color.a;
        in.params[0] = extrude;
        in.params[1] = in.params[2] = in.params[3] = 0;
    };
    instances_.clear();
    for (const Entry* e = first; e != last; ++e) add(*e, e->material->MainColor(), 0);
    Upload();
    glBindVertexArray(first->mesh->vao);
    glDrawElementsInstanced(GL_TRIANGLES, first->mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances_.size()));
    ++drawCalls_;

    // Outlines: the back faces pushed out along the normals, in one flat colour.
    instances_.clear();
    for (const Entry* e = first; e != last; ++e) {
        const Material& m = *e->material;
        if (m.ShaderName() != "outline") continue;
        float width = FloatOr(m, "_OutlineWidth", DefaultOutlineWidth);
        if (width > 0) add(*e, m.HasProperty("_OutlineColor") ? m.GetColor("_OutlineColor") : Color::Black(), width);
    }
    if (instances_.empty()) return;
    Upload();
    program_.Set("uMode", src::FlatColor);
    program_.Set("uUseTexture", 0);
    program_.Set("uCutoff", 0.0f);
    glCullFace(GL_FRONT);
    glDrawElementsInstanced(GL_TRIANGLES, first->mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances_.size()));
    glCullFace(GL_BACK);
    ++drawCalls_;
}

void WorldRenderer::Upload() {
    static_assert(sizeof(Instance) == src::InstanceAttributes * 4 * sizeof(float),
                  "the instance record and the world program's instance attributes must agree");
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage each time: draws already queued keep reading the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
}

}  // namespace engine
