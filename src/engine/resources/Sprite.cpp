/*
 * Makes sprites that share a texture, and registers the loaders that build them from ".png" files.
 * A request for a single sprite asks for the file's whole sprite list, which LoadSprites builds:
 * it gets the texture through loadAs and cuts it up by the atlas beside the file, if there is one.
 * Each sprite holds a shared pointer to its texture, so the texture lives at least as long as they
 * do.
 */
#include "engine/resources/Sprite.h"

#include <optional>
#include <stdexcept>

#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlasFile.h"
#include "engine/resources/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<Sprite> s(new Sprite());
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // Zero, negative and NaN values fall back to 100, so size() does not divide by zero.
  s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  s->border_ = border;
  return s;
}

Rect Sprite::uvRect() const {
  // A missing or empty texture has no size to divide by, so the full range is returned.
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // In a texture 256 pixels wide, x = 64 gives 0.25.
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Vector2 Sprite::size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

namespace {

// Every sprite of a ".png": the atlas entries in file order, or the whole texture without an atlas.
std::vector<std::shared_ptr<Asset>> LoadSprites(const AssetSource& src) {
  auto texture = std::dynamic_pointer_cast<Texture2D>(src.loadAs(typeid(Texture2D)));
  if (!texture) throw std::runtime_error("its texture cannot be loaded");
  std::vector<std::shared_ptr<Asset>> out;
  auto atlas = src.readSibling ? src.readSibling(src.name + ".atlas.json") : std::nullopt;
  if (!atlas) {
    auto s = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
    s->SetName(src.name);
    out.push_back(std::move(s));
    return out;
  }
  for (auto& def : ParseSpriteAtlas(*atlas, texture->width(), texture->height())) {
    auto s = Sprite::Create(texture, def.rect, def.pivot, def.pixelsPerUnit, def.border);
    s->SetName(def.name);
    out.push_back(std::move(s));
  }
  return out;
}

// The sprite named like the file, else the first.
std::shared_ptr<Asset> LoadSprite(const AssetSource& src) {
  auto all = src.loadAllAs(typeid(Sprite));
  for (auto& a : all)
    if (a->name() == src.name) return a;
  // An atlas whose "sprites" array is empty parses without error, so the empty list is caught here
  // before front() is called.
  if (all.empty()) throw std::runtime_error("no sprites in its atlas");
  return all.front();
}

[[maybe_unused]] const bool kRegistered = [] {
  // The texture loader first, so a plain request for an asset at a ".png" answers the texture.
  Texture2D::EnsureLoadersRegistered();
  Resources::RegisterLoader(".png", typeid(Sprite), LoadSprite);
  Resources::RegisterSubAssetLoader(".png", typeid(Sprite), LoadSprites);
  // ".json" files load as TextAsset, so the longer extension is set apart to keep an atlas from
  // counting as an asset.
  Resources::RegisterSidecarExtension(".atlas.json");
  return true;
}();

}  // namespace

}  // namespace engine
