/*
 * Checks the data side of rendering without looking at a drawn picture: materials, shaders,
 * meshes, renderers, their registry and the fog and light settings. A recurring question is who
 * shares what: assets are compared by identity to show when a renderer or filter uses the common
 * object and when it has made its own copy. Tests that need files write them to a temporary folder
 * first and then start a world on it, while the others use a default world or none. Several of the
 * checked values sit behind static calls, so the lifetime of the world and the order of clean-up
 * matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Primitives.h"
#include "engine/rendering/RenderRegistry.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/SceneSettings.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using maw::test::TempDir;
using maw::test::TestWorld;

// A world whose resources are files the test writes.
class RenderingResources : public ::testing::Test {
 protected:
  // Paths are relative to the resource folder, so a file written as "Materials/Ring.mat.json" is
  // later loaded as "Materials/Ring".
  void Write(const std::string& rel, const std::string& text) { dir_.Write("Resources/" + rel, text); }
  // The world is started by the first call and reused by later ones, so a test writes its files
  // first and calls this afterwards. Later calls are a way to reach the same log.
  TestWorld& World() {
    if (!world_) {
      TestWorld::Options o;
      o.config.assetsDir = dir_.path();
      world_ = std::make_unique<TestWorld>(std::move(o));
    }
    return *world_;
  }
  // The world goes before the root is set back, so nothing of it is left when the static root
  // changes. Without the second step the root would still name the temporary folder, which dir_ is
  // about to give up.
  void TearDown() override {
    world_.reset();
    Resources::SetRoot(EngineConfig::DefaultAssetsDir() + "/Resources");
  }
  // Declared before world_, so that it is destroyed after it and the folder is there for as long
  // as the world is.
  TempDir dir_;
  std::unique_ptr<TestWorld> world_;
};

TEST(MaterialTest, DeclaredPropertiesReadTheirDefaultsUntilSet) {
  Material ring("Maw/Ring");
  // Nothing has been set yet: 360 comes from the shader's declaration, and HasProperty is true for
  // the same reason.
  EXPECT_FLOAT_EQ(ring.GetFloat("_Angle"), 360.0f);
  EXPECT_TRUE(ring.HasProperty("_Angle"));
  EXPECT_FALSE(ring.HasProperty("_Nope"));
  ring.SetFloat("_Angle", 90.0f);
  ring.SetColor("_MainColor", Color::green());
  EXPECT_FLOAT_EQ(ring.GetFloat("_Angle"), 90.0f);
  EXPECT_EQ(ring.GetColor("_MainColor"), Color::green());
  // The main colour of a ring is its _MainColor (it has no _Color).
  EXPECT_EQ(ring.color(), Color::green());
  // Undeclared properties can still be set and read, for shaders content brings along.
  ring.SetFloat("_Extra", 2.5f);
  EXPECT_TRUE(ring.HasProperty("_Extra"));
  EXPECT_FLOAT_EQ(ring.GetFloat("_Extra"), 2.5f);
  // A colour that is neither declared nor set reads as clear; asking for it is not an error.
  EXPECT_EQ(ring.GetColor("_Unset"), Color::clear());
}

TEST(MaterialTest, EveryEditBumpsTheVersionAndCopiesAreIndependent) {
  Material m("Maw/Lit");
  uint32_t v0 = m.version();
  m.SetColor(Color::red());
  EXPECT_GT(m.version(), v0);
  // The copy takes over the values and points to the same shader, but a later colour change on it
  // does not reach the source.
  Material copy(m);
  copy.SetColor(Color::blue());
  EXPECT_EQ(m.color(), Color::red());
  EXPECT_EQ(copy.color(), Color::blue());
  EXPECT_EQ(copy.shader(), m.shader());
}

TEST(MaterialTest, TransparencyFollowsShaderQueueAndFadedAlpha) {
  Material lit("Maw/Lit");
  EXPECT_FALSE(lit.IsTransparent());
  // The queue is untouched here. An alpha below 1 is enough to turn an opaque shader's material
  // transparent.
  lit.SetColor(Color{1, 1, 1, 0.11f});  // faded
  EXPECT_TRUE(lit.IsTransparent());
  Material queued("Maw/Lit");
  queued.SetRenderQueue(RenderQueue::Transparent);
  EXPECT_TRUE(queued.IsTransparent());
  EXPECT_TRUE(Material("Maw/Transparent").IsTransparent());
  // -1 removes the override, so the queue falls back to the Geometry value that goes with the
  // shader.
  queued.SetRenderQueue(-1);
  EXPECT_EQ(queued.renderQueue(), RenderQueue::Geometry);
}

TEST(MaterialTest, TextureTilingAndOffsetLiveInTheStVector) {
  Material m("Maw/Unlit");
  EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{1, 1}));
  m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
  m.SetTextureScale("_MainTex", {2, 3});
  // Scale sits in x and y, offset in z and w. The offset was set first, so this also shows that
  // setting the scale leaves the other half alone.
  EXPECT_EQ(m.GetVector("_MainTex_ST"), (Vector4{2, 3, 0.25f, 0.5f}));
}

TEST(ShaderTest, BuiltInsAndAliasesAreFoundUnknownNamesAreNot) {
  for (const char* name : {"Maw/Unlit", "Maw/Lit", "Maw/Transparent", "Maw/Ring", "UI/Default", "UI/FlowLight"})
    EXPECT_NE(Shader::Find(name), nullptr) << name;
  // An alias gives the very same shader object, not a second one that looks like it.
  EXPECT_EQ(Shader::Find("Standard"), Shader::Find("Maw/Lit"));
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  EXPECT_EQ(Shader::PropertyToID("_Angle"), Shader::PropertyToID("_Angle"));
  EXPECT_EQ(Shader::IDToName(Shader::PropertyToID("_Angle")), "_Angle");
}

TEST(ShaderTest, ShaderFilesOfTheGameAreTheBuiltIns) {
  TestWorld w;
  // Loading by path and finding by name have to lead to one object, so that materials made either
  // way share their shader.
  EXPECT_EQ(Resources::Load<Shader>("Shaders/Ring"), Shader::Find("Maw/Ring"));
  EXPECT_EQ(Resources::Load<Shader>("Shaders/FlowLight"), Shader::Find("UI/FlowLight"));
}

TEST_F(RenderingResources, MaterialFilesLoadWithEveryKindOfProperty) {
  // A real PNG is needed because the material's texture reference is loaded along with it, and its
  // width is checked below.
  Texture2D tex(2, 2);
  Write("Textures/dot.png", tex.EncodeToPNG());
  Write("Materials/Ring.mat.json", R"({"shader": "Maw/Ring", "renderQueue": 3100,
      "floats": {"_Angle": 90}, "colors": {"_MainColor": "#00FF00", "_BackColor": [0, 0, 0, 0.5]},
      "vectors": {"_Tiling": [1, 2, 3, 4]}, "textures": {"_MainTex": {"asset": "Textures/dot"}}})");
  World();
  auto m = Resources::Load<Material>("Materials/Ring");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader()->name(), "Maw/Ring");
  EXPECT_EQ(m->renderQueue(), 3100);
  EXPECT_FLOAT_EQ(m->GetFloat("_Angle"), 90.0f);
  EXPECT_EQ(m->GetColor("_MainColor"), Color::green());
  // Colours may be written as a hex string or as an array of numbers; this is the array form, with
  // its alpha kept.
  EXPECT_EQ(m->GetColor("_BackColor"), (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(m->GetVector("_Tiling"), (Vector4{1, 2, 3, 4}));
  ASSERT_NE(m->mainTexture(), nullptr);
  EXPECT_EQ(m->mainTexture()->width(), 2);
  // Shared while held: a second load is the same asset.
  EXPECT_EQ(Resources::Load<Material>("Materials/Ring"), m);
}

TEST_F(RenderingResources, BadMaterialFilesAreRefusedAndUnknownShadersFallBack) {
  Write("Materials/Bad.mat.json", R"({"shader": "Maw/Lit", "floats": {"_Glossiness": "high"}})");
  Write("Materials/Missing.mat.json", R"({"textures": {"_MainTex": {"asset": "Textures/none"}}})");
  Write("Materials/Odd.mat.json", R"({"shader": "Custom/Thing", "colors": {"_Color": [1, 0, 0]}})");
  World();
  // One value of the wrong type refuses the whole material, and the log names the property. A
  // texture that can't be found has the same result for the next file.
  EXPECT_EQ(Resources::Load<Material>("Materials/Bad"), nullptr);
  EXPECT_TRUE(World().logs().Contains("_Glossiness"));
  EXPECT_EQ(Resources::Load<Material>("Materials/Missing"), nullptr);
  auto odd = Resources::Load<Material>("Materials/Odd");
  ASSERT_NE(odd, nullptr);
  // An unknown shader is milder than a bad value: the material still loads with Maw/Lit, keeps its
  // colour and leaves a log line. The three-number colour gets alpha 1, which is why it equals
  // red.
  EXPECT_EQ(odd->shader()->name(), "Maw/Lit");
  EXPECT_EQ(odd->color(), Color::red());
  EXPECT_TRUE(World().logs().Contains("Custom/Thing"));
}

TEST_F(RenderingResources, TemplatesBuildPrimitivesWithMaterialAssets) {
  Write("Materials/Red.mat.json", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
  World();
  auto t = Template::Parse(R"({"name": "Box", "components": [
      {"type": "MeshFilter", "primitive": "Cube"},
      {"type": "MeshRenderer", "materials": [{"asset": "Materials/Red"}], "sortingOrder": 3}]})",
                           "box.prefab.json");
  GameObject* go = Object::Instantiate(t);
  auto* r = go->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  // Compared by address: the renderer draws the shared built-in cube and has made no mesh of its
  // own.
  EXPECT_EQ(r->drawnMesh(), Mesh::Primitive(PrimitiveType::Cube).get());
  EXPECT_EQ(r->sharedMaterial()->color(), Color::red());
  EXPECT_EQ(r->sortingOrder, 3);
  EXPECT_EQ(go->GetComponent<MeshFilter>()->primitive(), "Cube");
  // A copy of the live object draws the same mesh and material.
  GameObject* copy = Object::Instantiate(go);
  // Instantiating copies the object and its components, but the material and mesh are shared by
  // pointer.
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), r->sharedMaterial());
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->drawnMesh(), r->drawnMesh());
}

// Every material file the game ships loads, naming a shader that exists.
TEST(MaterialTest, TheGamesMaterialFilesLoad) {
  TestWorld w;
  namespace fs = std::filesystem;
  fs::path root = fs::path(maw::test::AssetsPath()) / "Resources";
  int count = 0;
  std::error_code ec;
  // The error_code overloads end the walk on a missing folder or a read error instead of throwing.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::string file = it->path().generic_string();
    const std::string ext = ".mat.json";
    // The length is tested first because the subtraction is unsigned and would wrap around for a
    // name shorter than the extension.
    if (file.size() < ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
    // Turns a file path into a resource path: "Materials/Ring.mat.json" has 23 characters, and
    // cutting the 9 of the extension leaves "Materials/Ring".
    std::string rel = fs::path(file).lexically_relative(root).generic_string();
    rel.resize(rel.size() - ext.size());
    auto m = Resources::Load<Material>(rel);
    ASSERT_NE(m, nullptr) << rel;
    ++count;
  }
  // A null check can't find this case, since a material with an unknown shader still loads with
  // the fallback. The log is the place where it shows.
  EXPECT_FALSE(w.logs().Contains("no shader named")) << "a material names an unknown shader";
  // Puts the number of files into the test report, so a run that found few or none can be noticed.
  RecordProperty("materials", count);
}

TEST(RendererTest, InstanceMaterialIsMadeOnceAndLeavesTheSharedOneAlone) {
  TestWorld w;
  auto shared = Primitives::ColoredMaterial(Color::white());
  GameObject* a = Primitives::Create(PrimitiveType::Cube, "A", shared);
  GameObject* b = Primitives::Create(PrimitiveType::Cube, "B", shared);
  auto* ra = a->GetComponent<MeshRenderer>();
  // The first access makes the copy and installs it in the renderer, so even reading through
  // material() changes what sharedMaterial() returns.
  auto inst = ra->material();
  ASSERT_NE(inst, shared);
  EXPECT_EQ(ra->material(), inst);         // reused after the first access
  EXPECT_EQ(ra->sharedMaterial(), inst);   // the renderer now draws its copy
  EXPECT_NE(inst->name().find("(Instance)"), std::string::npos);
  inst->SetColor(Color::red());
  EXPECT_EQ(shared->color(), Color::white());
  EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::white());
  // Assigning a shared material again drops the copy; the next access copies the new one.
  ra->SetSharedMaterial(shared);
  // The comparison is sound because inst still holds the old copy, so a new one can't land at the
  // same address.
  EXPECT_NE(ra->material(), inst);
  // An explicitly assigned material is the renderer's own.
  auto own = std::make_shared<Material>("Maw/Unlit");
  // Unlike SetSharedMaterial, this hands the renderer a material it may use as its own, so
  // material() returns it without copying.
  ra->SetMaterial(own);
  EXPECT_EQ(ra->material(), own);
}

TEST(RendererTest, RegistryTracksEnabledRenderersAndLights) {
  TestWorld w;
  auto& reg = RenderRegistry::Get();
  // Renderers are counted relative to this number, so the test doesn't depend on the registry
  // being empty at the start.
  size_t before = reg.renderers().size();
  GameObject* a = Primitives::Create(PrimitiveType::Sphere);
  GameObject* b = Primitives::Create(PrimitiveType::Quad);
  auto* light = GameObject::Create("Sun")->AddComponent<Light>();
  EXPECT_EQ(reg.renderers().size(), before + 2);
  EXPECT_EQ(reg.lights().size(), 1u);
  // Leaving the registry takes effect at once, both for a deactivated object and for the disabled
  // components below; no step is needed.
  a->SetActive(false);
  EXPECT_EQ(reg.renderers().size(), before + 1);
  EXPECT_EQ(reg.renderers().back(), b->GetComponent<MeshRenderer>());
  b->GetComponent<MeshRenderer>()->SetEnabled(false);
  light->SetEnabled(false);
  EXPECT_EQ(reg.renderers().size(), before);
  EXPECT_TRUE(reg.lights().empty());
  // Registered again first, so that the count after the step drops because of Destroy and not
  // because the object was already inactive.
  a->SetActive(true);
  Object::Destroy(a);
  w.step();
  EXPECT_EQ(reg.renderers().size(), before);
}

TEST(RendererTest, WorldBoundsFollowTheTransform) {
  TestWorld w;
  GameObject* go = Primitives::Create(PrimitiveType::Cube);
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale({2, 4, 2});
  go->transform()->SetEulerAngles({0, 0, 90});
  // The box is axis-aligned in world space. The cube scaled to 2 by 4 by 2 and turned 90 degrees
  // about z therefore measures 4 along x and 2 along y, centred on the position.
  Bounds b = go->GetComponent<MeshRenderer>()->bounds();
  EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
  EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);  // the 4-high side now lies along x
  EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
}

TEST(MeshTest, SubMeshesKeepTheirOwnTriangles) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetTriangles({0, 1, 2}, 0);
  m->SetTriangles({0, 2, 3}, 1);
  EXPECT_EQ(m->subMeshCount(), 2);
  // The triangles of the submeshes are joined in submesh order: three indices of the first, then
  // three of the second.
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  m->SetTriangles({2, 3, 0, 1, 2, 3}, 0);  // growing the first shifts the second
  // The first submesh grew from 3 to 6 indices, so the second now starts at 6 instead of 3 while
  // its own list stays the same.
  EXPECT_EQ(m->GetSubMesh(1).indexStart, 6);
  EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{0, 2, 3}));
  // Without a submesh number the call replaces the whole set, so the second submesh disappears.
  m->SetTriangles({0, 1, 2});
  EXPECT_EQ(m->subMeshCount(), 1);
}

TEST(MeshFilterTest, OwnMeshCopyLeavesTheBuiltInAlone) {
  TestWorld w;
  GameObject* go = Primitives::Create(PrimitiveType::Cube);
  auto* f = go->GetComponent<MeshFilter>();
  // Asking a filter for mesh() gives it a copy of its own. Emptying that copy must not harm the
  // built-in cube, which other objects draw too.
  auto own = f->mesh();
  EXPECT_NE(own, Mesh::Primitive(PrimitiveType::Cube));
  own->SetVertices({});
  EXPECT_GT(Mesh::Primitive(PrimitiveType::Cube)->vertexCount(), 0);
  // The filter no longer uses the built-in mesh, so it stops reporting a primitive name.
  EXPECT_EQ(f->primitive(), "");
}

TEST(RenderSettingsTest, SceneSectionSetsValuesAndASceneWithoutOneResets) {
  TestWorld w;
  SceneSettings::Apply(nlohmann::json::parse(R"({"renderSettings": {"fog": true, "fogColor": "#FF0000",
      "fogMode": "linear", "fogStartDistance": 5, "fogEndDistance": 50, "ambientLight": [0.5, 0.5, 0.5]}})"),
                       "a.scene.json");
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogColor(), Color::red());
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50.0f);
  EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.5f, 0.5f, 0.5f, 1}));
  // A scene without the section must not inherit the fog of the previous one: fog goes off and the
  // end distance returns from 50 to 300.
  SceneSettings::Apply(nlohmann::json::object(), "b.scene.json");
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 300.0f);
  // An unknown mode leads to a log line that names the key, and Apply returns normally.
  SceneSettings::Apply(nlohmann::json::parse(R"({"renderSettings": {"fogMode": "fancy"}})"), "c.scene.json");
  EXPECT_TRUE(w.logs().Contains("fogMode"));
}

TEST(RenderSettingsTest, EachEngineHasItsOwnValues) {
  {
    // The inner scope ends the first world before the second begins, so the fog set here would
    // show below if the value belonged to the process and not to the engine.
    TestWorld w;
    RenderSettings::SetFog(true);
    EXPECT_TRUE(RenderSettings::fog());
  }
  TestWorld w2;
  EXPECT_FALSE(RenderSettings::fog());
}

}  // namespace
