/*
 * Draws one camera's view of the frame's mesh renderers with a single shader program and instanced
 * draws. DrawCamera turns the renderers into entries, sorts them into an opaque and a transparent
 * list, lets DrawShadowMap draw the casters' depth, sets the lights and passes both lists to
 * DrawRuns. DrawRuns merges neighbouring entries that draw alike; DrawRun fills instances_,
 * uploads it to the one instance buffer and draws. Uniforms and GL state carry over from run to
 * run, so order matters: the shadow pass overwrites the view matrix, viewport and culling that the
 * colour pass then sets.
 */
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

// A queue nearer to Transparent than to AlphaTest counts as transparent, and so does the
// "transparent" shader in whatever queue. The answer picks the entry's list, and with it blending
// and depth writes.
bool IsTransparent(const Material& material, int queue) {
    return queue > (RenderQueue::AlphaTest + RenderQueue::Transparent) / 2 || material.ShaderName() == "transparent";
}

// The transpose of the inverse keeps normals perpendicular to their surfaces under uneven scale: a
// model stretched by 2 along x halves the x of its normals.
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
    // Colour is left out because it travels per instance. The shader name is left out too: a lit
    // and an outline material may share a run, and DrawOutlines later picks the outlined entries.
    return a.MainTexture() == b.MainTexture() && a.MainTextureScale() == b.MainTextureScale() &&
           a.MainTextureOffset() == b.MainTextureOffset() && FloatOr(a, "_Cutoff", 0) == FloatOr(b, "_Cutoff", 0);
}
}  // namespace

WorldRenderer::WorldRenderer(TextureCache& textures)
    : textures_(textures),
      program_("world", src::WorldVertex, src::WorldFragment),
      instanceBuffer_(MakeBuffer()),
      meshes_(instanceBuffer_) {}

WorldRenderer::~WorldRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

void WorldRenderer::SetShadowMapSize(int pixels) { shadowSize_ = std::max(64, pixels); }

GLuint WorldRenderer::MakeBuffer() {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return buffer;
}

void WorldRenderer::DrawCamera(const Camera& camera, const FrameView& frame, const Rect& viewport, bool clearColor) {
    int x = static_cast<int>(viewport.x), y = static_cast<int>(viewport.y);
    // Rounds to the nearest pixel and keeps at least one: 99.6 becomes 100 and 0 becomes 1.
    int w = std::max(1, static_cast<int>(viewport.width + 0.5f)),
        h = std::max(1, static_cast<int>(viewport.height + 0.5f));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box; without it the clear would wipe the
    // rest of the framebuffer.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Color background = camera.BackgroundColor();
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear also obeys the depth mask: with writes off the old depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);

    Vector3 eye = camera.transform()->Position();
    std::vector<Entry> opaque, transparent, casters;
    for (MeshRenderer* renderer : frame.renderers) {
        GameObject* go = renderer->gameObject();
        if (!go || !camera.CullingMask().Contains(go->Layer())) continue;
        auto* filter = go->GetComponent<MeshFilter>();
        const MeshCache::GpuMesh* mesh = filter ? meshes_.Get(filter->SharedMesh()) : nullptr;
        if (!mesh) continue;
        const Material* material = renderer->SharedMaterial() ? renderer->SharedMaterial().get() : &defaultMaterial_;
        const std::string& shader = material->ShaderName();
        // The values follow Entry's declared order. The distance is squared, which sorts the same
        // as the true one and spares a root.
        Entry entry{mesh,
                    material,
                    go->transform()->LocalToWorldMatrix(),
                    material->RenderQueue(),
                    (renderer->WorldBounds().center - eye).SqrMagnitude(),
                    shader == Shader::LitName || shader == "outline",
                    renderer->ReceiveShadows(),
                    IsTransparent(*material, material->RenderQueue()),
                    renderer->WorldBounds()};
        (entry.transparent ? transparent : opaque).push_back(entry);
        if (renderer->CastShadows()) casters.push_back(entry);
    }
    // DrawRuns merges neighbours only, so batching entries are grouped by mesh and then texture
    // before distance counts. A near A, a middle B and a far A put the two A's side by side: two
    // draws instead of three.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.batches != b.batches) return a.batches;
        if (a.batches && a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.batches && a.material->MainTexture() != b.material->MainTexture())
            return a.material->MainTexture() < b.material->MainTexture();
        return a.distance < b.distance;
    });
    // Blending needs what lies behind to be there already, so within a queue the larger distance
    // goes first: 9 before 4. Runs form only where like entries happen to be adjacent.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Entry& a, const Entry& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });

    program_.Use();
    program_.Set("uTexture", 0);
    program_.Set("uLightTexture", 1);
    program_.Set("uShadowMap", 2);
    program_.Set("uLightAmount", 0.0f);
    program_.Set("uLightUvTransform", Vector4{1, 1, 0, 0});
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The shadow pass uses this program and depth test, and writes uViewProj, the viewport and the
    // cull state, so it has to come before the camera's own values are set.
    const int shadowLight = DrawShadowMap(frame, casters);
    shadowDrawn_ = shadowLight >= 0;
    if (shadowDrawn_) glViewport(x, y, w, h);
    program_.Set("uShadowLight", shadowLight);
    program_.Set("uViewProj", camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    program_.Set("uCameraPos", eye);
    program_.Set("uFadeColor", background);
    SetLights(frame);

    glEnable(GL_CULL_FACE);
    // Meshes wind their front faces clockwise as seen from outside (the engine's left-handed frame).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(opaque);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the alpha channel adds up coverage: 0.5 over an opaque
    // 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would fall to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against the opaque depth but write none, so one does not
    // cut out another drawn after it.
    glDepthMask(GL_FALSE);
    DrawRuns(transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Packs the lights into four-float uniforms. The w of a position is 0 for a direction and 1 for a
// point, the w of a direction is a spot's cone cosine, and the w of a colour is the range. Lights
// are taken in frame order with none skipped, so slot i is frame.lights[i], which the index from
// DrawShadowMap relies on.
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
            // No cosine is below -1, so -2 marks a light without a cone; point lights get it too.
            directions[count] = {0, 0, 0, -2};
        } else {
            Vector3 p = t->Position();
            positions[count] = {p.x, p.y, p.z, 1};
            // The angle is that of the full cone, hence the half: 60 degrees gives cos 30, about
            // 0.87.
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

int WorldRenderer::DrawShadowMap(const FrameView& frame, const std::vector<Entry>& casters) {
    int index = -1;
    const Light* light = nullptr;
    // Stops at MaxLights because SetLights drops the lights beyond it, and the returned index must
    // name a slot that was filled.
    for (std::size_t i = 0; i < frame.lights.size() && i < static_cast<std::size_t>(src::MaxLights); ++i)
        if (frame.lights[i]->Type() == LightType::Directional && frame.lights[i]->Shadows() != LightShadows::None) {
            light = frame.lights[i];
            index = static_cast<int>(i);
            break;
        }
    if (!light || casters.empty()) return -1;

    // The light's view, fitted in x and y around the casters; in depth it also takes in what
    // receives, so that the floor under the heap lies inside the map.
    Vector3 direction = light->transform()->Forward().Normalized();
    // LookAt needs an up that is not parallel to the view. A light pointing straight down has y =
    // -1, so z serves as up instead.
    Vector3 up = std::fabs(direction.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    Bounds casterBounds;
    bool first = true;
    for (const Entry& e : casters) {
        if (first) casterBounds = e.bounds;
        else casterBounds.Encapsulate(e.bounds);
        first = false;
    }
    // Taken as a radius around the centre. With extents (3, 0, 4) it is 5 + 1 = 6: the eye stands
    // 24 back, the casters lie between depths 19 and 29, and the far plane at 48 leaves room for
    // receivers. The added 1 keeps it above zero for a tiny caster.
    const float reach = casterBounds.extents.Magnitude() + 1.0f;
    const Vector3 centre = casterBounds.center;
    const Matrix4x4 view = Matrix4x4::LookAt(centre - direction * (reach * 4), centre, up);
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    // The three bits of the number pick min or max per axis: 5 is binary 101, so max x, min y, max
    // z.
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 mn = casterBounds.Min(), mx = casterBounds.Max();
        Vector3 p = view.MultiplyPoint3x4({(corner & 1) ? mx.x : mn.x, (corner & 2) ? mx.y : mn.y,
                                           (corner & 4) ? mx.z : mn.z});
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const float margin = 0.05f * std::max(maxX - minX, maxY - minY) + 0.05f;
    // Depth: from just in front of the casters to well past them (the receivers lie beyond).
    const Matrix4x4 lightViewProj =
        Matrix4x4::Ortho(minX - margin, maxX + margin, minY - margin, maxY + margin, 0.01f, reach * 8) * view;

    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    if (shadowTextureSize_ != shadowSize_) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        // The framebuffer has depth only, so it names no colour buffer to draw to or read from;
        // otherwise desktop GL may call it incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowTextureSize_ = shadowSize_;
    }
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin tokens and quads cast from either side
    program_.Set("uViewProj", lightViewProj);
    program_.Set("uShadowLight", -1);
    // A copy, because the pass needs its own order and changes the batches flag. Distance plays no
    // part: the nearest depth wins whatever the order.
    std::vector<Entry> sorted = casters;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.material->MainTexture() < b.material->MainTexture();
    });
    for (Entry& e : sorted) e.batches = true;  // depth alone: any two of a mesh and texture draw alike
    DrawRuns(sorted, true);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    // Clip space to texture space: x, y and depth from [-1, 1] to [0, 1].
    Matrix4x4 bias;
    for (int i = 0; i < 3; ++i) {
        bias.m[i][i] = 0.5f;
        bias.m[3][i] = 0.5f;
    }
    program_.Set("uShadowMatrix", bias * lightViewProj);
    // About four centimetres of the light's depth range.
    program_.Set("uShadowBias", 0.04f / (reach * 8));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Soft: each lookup compares the four nearest texels and blends them; hard: the nearest one.
    const GLint filter = light->Shadows() == LightShadows::Soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glActiveTexture(GL_TEXTURE0);
    return index;
}

// Walks the list once and hands over stretches of neighbours that share a mesh and draw alike. An
// entry that does not batch forms a run of one. Queues may mix in a depth pass because order does
// not matter there.
void WorldRenderer::DrawRuns(const std::vector<Entry>& entries, bool depthOnly) {
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i + 1;
        if (entries[i].batches)
            while (j < entries.size() && entries[j].batches && entries[j].mesh == entries[i].mesh &&
                   (depthOnly || entries[j].queue == entries[i].queue) &&
                   DrawAlike(*entries[j].material, *entries[i].material))
                ++j;
        // The end is formed from the last element, since entries[j] would be out of range when the
        // run closes the list.
        DrawRun(&entries[i], &entries[j - 1] + 1, depthOnly);
        i = j;
    }
}

// Uniforms keep their values between runs, so both cases set the tiling, the switch and the
// cutoff; a plain material after a textured one would otherwise inherit them.
void WorldRenderer::UseTexture(const Material& material) {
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
}

namespace {
// Depth alone needs no normals: the shadow pass leaves them out (an inverse per item saved).
void AddInstance(std::vector<WorldRendererInstance>& out, const Matrix4x4& model, Color color, float extrude,
                 bool receives, bool normals = true) {
    WorldRendererInstance& in = out.emplace_back();
    std::copy_n(&model.m[0][0], 16, in.model);
    const Matrix4x4 normal = normals ? NormalMatrix(model) : Matrix4x4::Identity();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) in.normal[c * 4 + r] = normal.m[c][r];
        in.normal[c * 4 + 3] = 0;
    }
    in.color[0] = color.r;
    in.color[1] = color.g;
    in.color[2] = color.b;
    in.color[3] = color.a;
    in.params[0] = extrude;
    in.params[1] = receives ? 1.0f : 0.0f;
    in.params[2] = in.params[3] = 0;
}
}  // namespace

// The first entry's mesh and material speak for the whole run, which DrawRuns has checked to draw
// alike; matrices, colours and shadow flags come per instance.
void WorldRenderer::DrawRun(const Entry* first, const Entry* last, bool depthOnly) {
    const Material& material = *first->material;
    const std::string& shader = material.ShaderName();
    UseTexture(material);
    instances_.clear();
    if (depthOnly) {
        program_.Set("uMode", src::Depth);
        for (const Entry* e = first; e != last; ++e)
            AddInstance(instances_, e->model, e->material->MainColor(), 0, false, false);
        Upload();
        glBindVertexArray(first->mesh->vao);
        glDrawElementsInstanced(GL_TRIANGLES, first->mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances_.size()));
        ++drawCalls_;
        return;
    }
    // A transparent item's outline lies behind it: drawn first, so the item blends over it.
    if (first->transparent) DrawOutlines(first, last);
    const bool floor = shader == "floor";
    // Set after the transparent outlines, which switch uMode and refill instances_; that is also
    // why the list is cleared again below.
    program_.Set("uMode", floor ? src::Floor : src::Lit);
    if (floor) {
        program_.Set("uFade", Vector2{FloatOr(material, "_FadeStart", DefaultFadeStart),
                                      FloatOr(material, "_FadeEnd", DefaultFadeEnd)});
        const std::string lightTexture = material.GetTexture("_LightTex");
        const float amount = lightTexture.empty() ? 0.0f : material.GetFloat("_Light");
        program_.Set("uLightAmount", amount);
        if (amount > 0) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, textures_.Sprite(lightTexture).id);
            glActiveTexture(GL_TEXTURE0);
            Vector2 scale = material.GetTextureScale("_LightTex"), offset = material.GetTextureOffset("_LightTex");
            program_.Set("uLightUvTransform", Vector4{scale.x, scale.y, offset.x, offset.y});
        }
    }
    instances_.clear();
    for (const Entry* e = first; e != last; ++e)
        AddInstance(instances_, e->model, e->material->MainColor(), 0, e->receives);
    Upload();
    glBindVertexArray(first->mesh->vao);
    glDrawElementsInstanced(GL_TRIANGLES, first->mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances_.size()));
    ++drawCalls_;
    // Other runs do not set this uniform, so a lit floor would carry its light texture into them.
    if (floor) program_.Set("uLightAmount", 0.0f);
    // Opaque outlines come last: the faces just drawn hold the depth, so the pushed-out back faces
    // show only around them.
    if (!first->transparent) DrawOutlines(first, last);
}

// Outlines: the back faces pushed out along the normals, in one flat colour. A transparent
// material's outline takes its colour's alpha and its picture's, pixel by pixel.
void WorldRenderer::DrawOutlines(const Entry* first, const Entry* last) {
    instances_.clear();
    for (const Entry* e = first; e != last; ++e) {
        const Material& m = *e->material;
        if (m.ShaderName() != "outline") continue;
        float width = FloatOr(m, "_OutlineWidth", DefaultOutlineWidth);
        if (width <= 0) continue;
        Color color = m.HasProperty("_OutlineColor") ? m.GetColor("_OutlineColor") : Color::Black();
        if (e->transparent) color.a *= m.MainColor().a;
        AddInstance(instances_, e->model, color, width, false);
    }
    if (instances_.empty()) return;
    Upload();
    program_.Set("uMode", src::FlatColor);
    // Opaque outlines are flat, and UseTexture sets both uniforms again for the next run. A
    // transparent outline must leave them, because the item itself is drawn right after with the
    // same values.
    if (!first->transparent) {
        program_.Set("uUseTexture", 0);
        program_.Set("uCutoff", 0.0f);
    }
    glCullFace(GL_FRONT);
    glBindVertexArray(first->mesh->vao);
    glDrawElementsInstanced(GL_TRIANGLES, first->mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances_.size()));
    glCullFace(GL_BACK);
    ++drawCalls_;
}

void WorldRenderer::Upload() {
    // The record is 16 + 12 + 4 + 4 = 36 floats, which makes nine four-float attributes.
    // glBufferData below replaces the storage but keeps the buffer's name, so the vertex arrays
    // that point at it stay valid.
    static_assert(sizeof(WorldRendererInstance) == src::InstanceAttributes * 4 * sizeof(float),
                  "the instance record and the world program's instance attributes must agree");
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage each time: draws already queued keep reading the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(WorldRendererInstance)), instances_.data(),
                 GL_STREAM_DRAW);
}

}  // namespace engine
